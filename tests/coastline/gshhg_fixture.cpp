// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "gshhg_fixture.h"

#include "coastline/gshhg_decode.h"

#include <netcdf.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace gridmark::coastline::fixture {
namespace {

// Builds a hand-made shore and border world in memory and writes either one as a netCDF-4 file.
// The builders return plain arrays, which a test may damage before passing them to a write
// function. The write function hands each array to a Writer, which first defines all the variables
// and then stores their values in one final step. A netCDF error on create, define or put is
// thrown as an exception, so a fixture that could not be written does not pass for a loader
// result.
void check(int status, const std::string &what) {
    if (status != NC_NOERR)
        throw std::runtime_error(what + ": " + nc_strerror(status));
}

// Holds pointers to the vectors given to add(), not copies, so they must stay alive and unchanged
// until write() has run. Add all variables first, then call write() once.
class Writer {
public:
    Writer(const std::string &path, std::string leaveOut) : leaveOut_(std::move(leaveOut)) {
        check(nc_create(path.c_str(), NC_CLOBBER | NC_NETCDF4, &id_), "create " + path);
    }
    // Closes the file also when add() or write() throws. Readers should open the path only after
    // the Writer is gone, since closing is what completes the file.
    ~Writer() { nc_close(id_); }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    void add(const char *name, const std::vector<std::int32_t> &values) {
        // Variable ids start at 0, so the test is >= 0; define() gives -1 for the variable left
        // out.
        if (int variable = define(name, NC_INT, values.size()); variable >= 0)
            ints_.push_back({variable, &values});
    }
    void add(const char *name, const std::vector<std::int16_t> &values) {
        if (int variable = define(name, NC_SHORT, values.size()); variable >= 0)
            shorts_.push_back({variable, &values});
    }
    void add(const char *name, const std::vector<std::int8_t> &values) {
        if (int variable = define(name, NC_BYTE, values.size()); variable >= 0)
            bytes_.push_back({variable, &values});
    }

    void write() {
        // Ends the definitions before any data is put. Empty vectors are skipped below, as they
        // have no values to store.
        check(nc_enddef(id_), "enddef");
        for (const auto &[variable, values] : ints_)
            if (!values->empty())
                check(nc_put_var_int(id_, variable, values->data()), "put");
        for (const auto &[variable, values] : shorts_)
            if (!values->empty())
                check(nc_put_var_short(id_, variable, values->data()), "put");
        for (const auto &[variable, values] : bytes_)
            if (!values->empty())
                check(nc_put_var_schar(id_, variable, values->data()), "put");
    }

private:
    // A length of zero would make the dimension unlimited; the variable is
    // then empty all the same.
    int define(const char *name, nc_type type, std::size_t length) {
        if (leaveOut_ == name)
            return -1;
        int dimension = 0;
        // Each variable gets a dimension of its own, even where lengths agree, so one array can be
        // resized by a test without touching the others.
        check(nc_def_dim(id_, (std::string("Dimension_of_") + name).c_str(), length, &dimension), name);
        int variable = 0;
        check(nc_def_var(id_, name, type, 1, &dimension, &variable), name);
        return variable;
    }

    int id_ = -1;
    std::string leaveOut_;
    std::vector<std::pair<int, const std::vector<std::int32_t> *>> ints_;
    std::vector<std::pair<int, const std::vector<std::int16_t> *>> shorts_;
    std::vector<std::pair<int, const std::vector<std::int8_t> *>> bytes_;
};

// Keeps the low 16 bits, so offsets above 32767 fit a signed short: 40000 is stored as -25536 and
// 65535 as -1. A reader has to take them back as unsigned.
std::int16_t offset(int value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value)); }

} // namespace

// Level, entry and exit have three bits each and must lie in 0..7, or they spill into the next
// field. Three points at level 1 give 3 * 512 + 64 = 1600, plus the two sides.
int SegmentInfo(int points, int level, int entry, int exit) { return points << 9 | level << 6 | entry << 3 | exit; }

ShoreArrays SmallWorldShore() {
    ShoreArrays a;
    // 90-degree bins make 4 columns by 2 rows, so every per-bin array below needs 8 entries.
    a.binSizeMinutes = {BinMinutes};
    a.binsInLongitude = {4};
    a.binsInLatitude = {2};
    // Corners south-west, south-east, north-east, north-west, three bits each.
    const auto corners = [](int sw, int se, int ne, int nw) {
        return static_cast<std::int16_t>(sw << 9 | se << 6 | ne << 3 | nw);
    };
    // Bin 0 packs to 64 + 8 + 1 = 73, with only its south-west corner at sea; bin 1 packs to 512 +
    // 73 = 585.
    a.cornerLevelsOfBin = {corners(0, 1, 1, 1), corners(1, 1, 1, 1), 0, 0, 0, 0, 0, 0};
    // A running total of segmentsInBin: bins without segments repeat the total, 2, which is one
    // past the last segment.
    a.firstSegmentOfBin = {0, 1, 2, 2, 2, 2, 2, 2};
    a.segmentsInBin = {1, 1, 0, 0, 0, 0, 0, 0};
    // Bin 0: from the west side to the south side, land on its left.
    // Bin 1: a lake ring, stored clockwise (its water on the right).
    a.segmentInfo = {SegmentInfo(3, 1, West, South), SegmentInfo(5, 2, NoSide, NoSide)};
    a.firstPointOfSegment = {0, 3};
    a.antarcticIceFront = {0, 0};
    // Offsets run from 0 at the west or south edge to 65535 at the far one. The first three points
    // go from about 45 N on the west side through the middle of that corner to about 45 E on the
    // south side; the last five are the lake, whose first point is repeated to close it.
    a.pointX = {0, 16384, offset(32768), offset(20000), offset(20000), offset(40000), offset(40000), offset(20000)};
    a.pointY = {offset(32768), 16384, 0, offset(20000), offset(40000), offset(40000), offset(20000), offset(20000)};
    return a;
}

BorderArrays SmallWorldBorders() {
    BorderArrays a;
    a.binSizeMinutes = {BinMinutes};
    a.binsInLongitude = {4};
    a.binsInLatitude = {2};
    // Both segments belong to bin 1. The first crosses the whole bin at mid-height, the second is
    // a short one of level 2, which the loader is expected to leave out.
    a.firstSegmentOfBin = {0, 0, 2, 2, 2, 2, 2, 2};
    a.segmentsInBin = {0, 2, 0, 0, 0, 0, 0, 0};
    a.pointsInSegment = {2, 3};
    a.levelOfSegment = {1, 2};
    a.firstPointOfSegment = {0, 2};
    a.pointX = {0, offset(65535), 100, 200, 300};
    a.pointY = {offset(32768), offset(32768), 100, 200, 300};
    return a;
}

// leaveOut must equal one of the names below exactly; a misspelt one leaves the file complete.
void WriteShoreFile(const std::string &path, const ShoreArrays &a, const std::string &leaveOut) {
    Writer w(path, leaveOut);
    w.add("Bin_size_in_minutes", a.binSizeMinutes);
    w.add("N_bins_in_360_longitude_range", a.binsInLongitude);
    w.add("N_bins_in_180_degree_latitude_range", a.binsInLatitude);
    w.add("Id_of_first_segment_in_a_bin", a.firstSegmentOfBin);
    w.add("Embedded_node_levels_in_a_bin", a.cornerLevelsOfBin);
    w.add("N_segments_in_a_bin", a.segmentsInBin);
    w.add("Embedded_npts_levels_exit_entry_for_a_segment", a.segmentInfo);
    w.add("Id_of_first_point_in_a_segment", a.firstPointOfSegment);
    w.add("Embedded_ANT_flag", a.antarcticIceFront);
    w.add("Relative_longitude_from_SW_corner_of_bin", a.pointX);
    w.add("Relative_latitude_from_SW_corner_of_bin", a.pointY);
    w.write();
}

// Point counts and levels are variables of their own here, where the shore file packs them into
// one info word.
void WriteBorderFile(const std::string &path, const BorderArrays &a) {
    Writer w(path, {});
    w.add("Bin_size_in_minutes", a.binSizeMinutes);
    w.add("N_bins_in_360_longitude_range", a.binsInLongitude);
    w.add("N_bins_in_180_degree_latitude_range", a.binsInLatitude);
    w.add("Id_of_first_segment_in_a_bin", a.firstSegmentOfBin);
    w.add("N_segments_in_a_bin", a.segmentsInBin);
    w.add("N_points_for_a_segment", a.pointsInSegment);
    w.add("Hierarchial_level_of_a_segment", a.levelOfSegment);
    w.add("Id_of_first_point_in_a_segment", a.firstPointOfSegment);
    w.add("Relative_longitude_from_SW_corner_of_bin", a.pointX);
    w.add("Relative_latitude_from_SW_corner_of_bin", a.pointY);
    w.write();
}

} // namespace gridmark::coastline::fixture
