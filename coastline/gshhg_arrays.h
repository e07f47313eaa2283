// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The variables of a binned GSHHG file, as they are stored, not yet checked
// against each other. Reading fills them; decoding checks every count and
// index before it uses one.
namespace gridmark::coastline {

// binned_GSHHS_<r>.nc. The scalars come as one-element arrays so that a
// hostile file's shape reaches the decoder unchanged.
struct ShoreArrays {
    std::vector<std::int32_t> binSizeMinutes;     // Bin_size_in_minutes
    std::vector<std::int32_t> binsInLongitude;    // N_bins_in_360_longitude_range
    std::vector<std::int32_t> binsInLatitude;     // N_bins_in_180_degree_latitude_range
    std::vector<std::int32_t> firstSegmentOfBin;  // Id_of_first_segment_in_a_bin
    std::vector<std::int16_t> cornerLevelsOfBin;  // Embedded_node_levels_in_a_bin
    std::vector<std::int16_t> segmentsInBin;      // N_segments_in_a_bin
    // Embedded_npts_levels_exit_entry_for_a_segment: points << 9 | level << 6
    // | entry side << 3 | exit side.
    std::vector<std::int32_t> segmentInfo;
    std::vector<std::int32_t> firstPointOfSegment;  // Id_of_first_point_in_a_segment
    // Embedded_ANT_flag: non-zero for Antarctica's ice-front outline. Empty
    // in files older than GSHHG 2.3, which have one Antarctica only.
    std::vector<std::int8_t> antarcticIceFront;
    // Offsets from the bin's south-west corner in 1/65535 of the bin's size,
    // stored as signed shorts but meant unsigned.
    std::vector<std::int16_t> pointX;  // Relative_longitude_from_SW_corner_of_bin
    std::vector<std::int16_t> pointY;  // Relative_latitude_from_SW_corner_of_bin
};

// binned_border_<r>.nc.
struct BorderArrays {
    std::vector<std::int32_t> binSizeMinutes;
    std::vector<std::int32_t> binsInLongitude;
    std::vector<std::int32_t> binsInLatitude;
    std::vector<std::int32_t> firstSegmentOfBin;
    std::vector<std::int16_t> segmentsInBin;
    std::vector<std::int16_t> pointsInSegment;   // N_points_for_a_segment
    std::vector<std::int16_t> levelOfSegment;    // Hierarchial_level_of_a_segment (sic)
    std::vector<std::int32_t> firstPointOfSegment;
    std::vector<std::int16_t> pointX;
    std::vector<std::int16_t> pointY;
};

// Each returns an empty string, or one sentence naming the file and what
// is wrong (cannot be opened, a variable missing or of the wrong shape).
std::string ReadShoreArrays(const std::string &path, ShoreArrays &arrays);
std::string ReadBorderArrays(const std::string &path, BorderArrays &arrays);

} // namespace gridmark::coastline
