# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
"""The sun by PyEphem, for the sun tests to compare with.

Reads lines from standard input and answers each with one line:
  subsolar UNIX               -> LAT LON   (degrees, the apparent sun)
  riseset LAT LON MEAN_NOON   -> RISE SET  (Unix seconds) | up | never
Rise and set are the previous rising and the next setting from the given
moment, of the sun's upper limb at -0:34 with PyEphem's refraction off
(pressure 0), so the centre stands about 50' below the horizon.
"""
import datetime
import math
import sys

try:
    import ephem
except ImportError:
    sys.exit(3)

EPOCH = datetime.datetime(1970, 1, 1)


def to_date(unix):
    return ephem.Date(EPOCH + datetime.timedelta(seconds=float(unix)))


def to_unix(date):
    return (date.datetime() - EPOCH).total_seconds()


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == "subsolar":
        when = to_date(words[1])
        sun = ephem.Sun()
        sun.compute(when)
        greenwich = ephem.Observer()
        greenwich.lon, greenwich.lat, greenwich.date, greenwich.pressure = "0", "0", when, 0
        lon = math.degrees(sun.g_ra - greenwich.sidereal_time())
        lon = (lon + 180) % 360 - 180
        print("%.9f %.9f" % (math.degrees(sun.g_dec), lon))
    elif words[0] == "riseset":
        place = ephem.Observer()
        place.lat, place.lon = math.radians(float(words[1])), math.radians(float(words[2]))
        place.elevation, place.pressure, place.horizon = 0, 0, "-0:34"
        place.date = to_date(words[3])
        try:
            rise = place.previous_rising(ephem.Sun())
            setting = place.next_setting(ephem.Sun())
            print("%.3f %.3f" % (to_unix(rise), to_unix(setting)))
        except ephem.AlwaysUpError:
            print("up")
        except ephem.NeverUpError:
            print("never")
    sys.stdout.flush()
