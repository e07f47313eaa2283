// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// The locator cells and the distance sums run without the heap: every
// allocation this program makes while one of them runs is counted.
#include "core/contest_distance.h"
#include "core/corner.h"
#include "core/great_circle.h"
#include "core/locator_cell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
int allocations = 0;

} // namespace

void *operator new(std::size_t size)
{
    if (counting)
        ++allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace gridmark {
namespace {

// Runs `work` with the count on and gives the allocations it made.
template <typename Work>
int allocationsDuring(Work work)
{
    allocations = 0;
    counting = true;
    work();
    counting = false;
    return allocations;
}

TEST(NoHeapTest, LocatorsAndCornersAllocateNothing)
{
    volatile std::size_t sink = 0;
    const int made = allocationsDuring([&] {
        for (const char *text : {"JO62QM43AA", "kg50ei", "AR09AX09AX", "JO62QM4x", "JO6", ""}) {
            const LocatorParse parse = ParseLocator(text);
            sink = sink + DescribeLocatorProblem(parse.problem).size();
            if (parse.ok()) {
                const DialPosition dial = LocatorDialPosition(parse.cell);
                sink = sink + EncodeLocatorAt(dial.position, 10).size();
                const GridPoint centre = parse.cell.centre();
                sink = sink + EncodeLocatorAt(centre.latDegrees(), centre.longDegrees(), 8).size();
            }
        }
        sink = sink + LocatorCharacterRule(6).size();
        for (const char *text : {"AA00AA", "KG50EI", "RR99XX", "II99XX"}) {
            const CornerTexts corner = DecodeCorner(text[0], text[1], text[2], text[3], text[4], text[5]);
            sink = sink + corner.longitude.size() + corner.latitude.size();
        }
        sink = sink + EncodeLocator(DmsPosition{89, 59, 59, true, 179, 59, 59, true}).size();
    });
    EXPECT_EQ(made, 0);
    EXPECT_GT(sink, 0u);
}

TEST(NoHeapTest, DistanceSumsAllocateNothing)
{
    volatile double sink = 0;
    const int made = allocationsDuring([&] {
        const GreatCircleCourse course = GreatCircleBetween(52.52, 13.37, -33.92, 18.42);
        sink = sink + LongPathOf(course).km + course.arcDegrees;
        sink = sink + IaruDistance(55.94, 11.88, 55.73, 12.46).km;
    });
    EXPECT_EQ(made, 0);
    EXPECT_GT(sink, 0);
}

} // namespace
} // namespace gridmark
