// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "coastline/gshhg_arrays.h"

#include <netcdf.h>

#include <cstddef>

namespace gridmark::coastline {
namespace {

// Nine times the intermediate file's 472 443 points. A netCDF-4 file can
// declare a huge dimension in a few bytes, so its size is no guard against
// a hostile one asking for gigabytes.
constexpr std::size_t MostValues = std::size_t{1} << 22;

// An open netCDF file that remembers its first problem. After a failed read, later reads return
// false without calling the library, so a caller can line up its reads and look at problem() once
// at the end. openProblem() must be checked before the first read, because a failed open leaves no
// usable id and does not set problem().
class File {
public:
    explicit File(const std::string &path) : path_(path) { status_ = nc_open(path.c_str(), NC_NOWRITE, &id_); }
    // Only an open that succeeded has an id to close.
    ~File() {
        if (status_ == NC_NOERR)
            nc_close(id_);
    }
    // A copy would hold the same id and close it a second time.
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    std::string openProblem() const {
        if (status_ == NC_NOERR)
            return {};
        return "The coastline file " + path_ + " cannot be read (" + nc_strerror(status_) + ").";
    }

    // Replaces `values` with a one-dimensional variable. The type T selects the get() overload;
    // netCDF converts from the stored type and reports a value that does not fit as an error.
    template <typename T> bool read(const char *name, std::vector<T> &values) {
        if (!problem_.empty())
            return false;
        int variable = 0;
        if (nc_inq_varid(id_, name, &variable) != NC_NOERR)
            return fail(std::string("lacks the variable ") + name);
        // The count must be known to be 1 before the dimension is asked for: nc_inq_vardimid
        // writes one id per dimension, and there is room here for a single int.
        int dimensions = 0;
        if (nc_inq_varndims(id_, variable, &dimensions) != NC_NOERR || dimensions != 1)
            return fail(std::string("has the variable ") + name + " in the wrong shape");
        int dimension = 0;
        std::size_t length = 0;
        if (nc_inq_vardimid(id_, variable, &dimension) != NC_NOERR ||
            nc_inq_dimlen(id_, dimension, &length) != NC_NOERR)
            return fail(std::string("has the variable ") + name + " in the wrong shape");
        // Comes before the vector is sized, so a length above 4 194 304 is refused without
        // allocating anything.
        if (length > MostValues)
            return fail(std::string("holds more values in ") + name + " than any coastline file has");
        values.assign(length, T{});
        // An empty variable is a success here; whether its length makes sense is for the decoder
        // to judge.
        if (length == 0)
            return true;
        int status = get(variable, values.data());
        if (status != NC_NOERR) {
            // A read that fails midway may have filled part of the array.
            values.clear();
            return fail(std::string("cannot be read at the variable ") + name + " (" + nc_strerror(status) + ")");
        }
        return true;
    }

    // A variable that older files lack is left empty.
    template <typename T> bool readIfPresent(const char *name, std::vector<T> &values) {
        // Only absence is forgiven: a variable that is present goes through all the checks of
        // read(). After an earlier problem the lookup is skipped and read() returns false.
        int variable = 0;
        if (problem_.empty() && nc_inq_varid(id_, name, &variable) != NC_NOERR) {
            values.clear();
            return true;
        }
        return read(name, values);
    }

    const std::string &problem() const { return problem_; }

private:
    // Returns false so that read() can record the problem and leave in one statement.
    bool fail(const std::string &what) {
        problem_ = "The coastline file " + path_ + " " + what + ".";
        return false;
    }
    int get(int variable, std::int32_t *values) { return nc_get_var_int(id_, variable, values); }
    int get(int variable, std::int16_t *values) { return nc_get_var_short(id_, variable, values); }
    int get(int variable, std::int8_t *values) { return nc_get_var_schar(id_, variable, values); }

    std::string path_;
    int id_ = -1;
    int status_ = NC_NOERR;
    std::string problem_;
};

// The variables both kinds of file have, round those of `readOwn`; on any
// problem the arrays are left empty.
template <typename Arrays, typename ReadOwn>
std::string readBinned(const std::string &path, Arrays &arrays, ReadOwn readOwn) {
    // Clears what an earlier call left, so that the arrays are empty even when the file does not
    // open.
    arrays = {};
    File file(path);
    if (std::string problem = file.openProblem(); !problem.empty())
        return problem;
    // The results of these reads can be ignored because the file keeps the first problem. Their
    // order decides only which of several problems is reported.
    file.read("Bin_size_in_minutes", arrays.binSizeMinutes);
    file.read("N_bins_in_360_longitude_range", arrays.binsInLongitude);
    file.read("N_bins_in_180_degree_latitude_range", arrays.binsInLatitude);
    file.read("Id_of_first_segment_in_a_bin", arrays.firstSegmentOfBin);
    file.read("N_segments_in_a_bin", arrays.segmentsInBin);
    readOwn(file);
    file.read("Id_of_first_point_in_a_segment", arrays.firstPointOfSegment);
    file.read("Relative_longitude_from_SW_corner_of_bin", arrays.pointX);
    file.read("Relative_latitude_from_SW_corner_of_bin", arrays.pointY);
    // Variables read before the failure are dropped too, so a caller never sees a half-filled set.
    if (!file.problem().empty())
        arrays = {};
    return file.problem();
}

} // namespace

std::string ReadShoreArrays(const std::string &path, ShoreArrays &arrays) {
    // The lambda captures the same `arrays` that readBinned clears and fills, so its variables
    // land beside the shared ones.
    return readBinned(path, arrays, [&arrays](File &file) {
        file.read("Embedded_node_levels_in_a_bin", arrays.cornerLevelsOfBin);
        file.read("Embedded_npts_levels_exit_entry_for_a_segment", arrays.segmentInfo);
        file.readIfPresent("Embedded_ANT_flag", arrays.antarcticIceFront);
    });
}

std::string ReadBorderArrays(const std::string &path, BorderArrays &arrays) {
    return readBinned(path, arrays, [&arrays](File &file) {
        file.read("N_points_for_a_segment", arrays.pointsInSegment);
        file.read("Hierarchial_level_of_a_segment", arrays.levelOfSegment);
    });
}

} // namespace gridmark::coastline
