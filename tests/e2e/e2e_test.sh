#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT
#
# The real program in a real X server, driven from outside the process as a
# person would: xdotool for keys and clicks, ImageMagick for screenshots.
# It runs as an ordinary user from program and data folders that user may
# not write, laid out as a system-wide install lays them out: run as root,
# the test gives the program to "nobody" (setpriv) and the folders to root.
#   e2e_test.sh BUILD_BIN ARTIFACTS_DIR PROGRAM_FILES DATA_FILES PROGRAM_FOLDER DATA_FOLDER
#                                                              (run through x_session.sh)
# The files are the build's lists (semicolons) of what goes beside the
# program (its station module) and into the data folder; the two folders
# are the install's, relative to the prefix.
# Exits 77 (skipped) when a tool is missing, 1 on any failed check.
set -uo pipefail

build_bin=${1:?program directory}
artifacts=${2:?artifacts directory}
IFS=';' read -r -a program_files <<<"${3:?program files}"
IFS=';' read -r -a data_files <<<"${4:?data files}"
program_folder=${5:?program folder}
data_folder=${6:?data folder}
mkdir -p "$artifacts"

for tool in xdotool import compare convert xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not found"; exit 77; }
done
[[ -n "${DISPLAY:-}" ]] || { echo "SKIP: no X display"; exit 77; }
as_user=()
if ((EUID == 0)); then
  command -v setpriv >/dev/null || { echo "SKIP: setpriv not found (package util-linux)"; exit 77; }
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
[[ -x "$build_bin/gridmark" ]] || { echo "FAIL: $build_bin/gridmark not built"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
note() { echo "-- $*"; }

work=$(mktemp -d)
chmod 755 "$work"
program=$work/prefix/$program_folder
data=$work/prefix/$data_folder
mkdir -p "$program" "$data"
gridmark_pid=
cleanup() {
  [[ -n "$gridmark_pid" ]] && kill "$gridmark_pid" 2>/dev/null
  chmod -R u+w "$work"
  rm -rf "$work"
}
trap cleanup EXIT

# Program and data folders of our own with a default start position of
# their own, then closed to writing, as a system-wide install leaves them.
cp "$build_bin/gridmark" "$program/"
for name in "${program_files[@]}"; do
  cp "$build_bin/$name" "$program/" || { fail "$build_bin/$name not built"; exit 1; }
done
for name in "${data_files[@]}"; do
  cp "$build_bin/$name" "$data/" || { fail "$build_bin/$name not built"; exit 1; }
done
# 48 51 24 N, 2 21 3 E: locator JN18EU.
printf '48\r\n51\r\n24\r\n2\r\n21\r\n3\r\n0\r\n1\r\n' >"$data/init.loc"
cp "$data/init.loc" "$work/default.loc"
chmod -R a-w "$work/prefix"
listing() {
  for folder in "$program" "$data"; do stat -c '%A %U %y' "$folder"; ls -lA --time-style=full-iso "$folder"; done
}
program_listing=$(listing)

# The user's home, theirs to write; the configuration folder is not there
# yet, as on a first start.
home=$work/home
mkdir "$home"
((EUID == 0)) && chown nobody:nogroup "$home"
config_home=$home/.config

# Client size in pixels: 6495 x 4875 twips, plus the menu bar above.
client_width=433
client_height=325

start_program() {  # start_program [COMMAND [DIRECTORY [CONFIG_HOME]]]
  local command=${1:-./gridmark} directory=${2:-$program} config=${3:-$config_home}
  (cd "$directory" && exec env HOME="$home" XDG_CONFIG_HOME="$config" "${as_user[@]}" "$command") \
    >"$work/gridmark.log" 2>&1 &
  gridmark_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Gridmark Locator$' | head -1)
  if [[ -z "$window" ]]; then
    cat "$work/gridmark.log"
    fail "no visible window named 'Gridmark Locator'"
    exit 1
  fi
  xdotool windowfocus "$window" 2>/dev/null
  # The first paint has landed once the window's own light yellow shows in
  # the bottom corner of the client area; nothing is read off the screen
  # before. The size is read each time, in case it settles late.
  for _ in $(seq 100); do
    width=$(xwininfo -id "$window" | awk '/^  Width:/ {print $2}')
    height=$(xwininfo -id "$window" | awk '/^  Height:/ {print $2}')
    menu_height=$((height - client_height))
    grab "$work/first.png"
    [[ $(convert "$work/first.png" -format "%[pixel:p{$((width - 3)),$((height - 3))}]" info: 2>/dev/null) \
      == "srgb(255,255,224)" ]] && break
    sleep 0.1
  done
}

grab() {   # grab FILE: the window's part of the screen, open menus included
  local x y
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {print $4}')
  y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y:/ {print $4}')
  import -window root -crop "${width}x${height}+${x}+${y}" +repage "$1"
}

# shot NAME: a picture of the window once it has settled, that is once two
# grabs in a row agree, so a loaded machine's late repaint is not missed.
shot() {
  local file="$artifacts/e2e-$1.png"
  grab "$file"
  for _ in $(seq 50); do
    sleep 0.2
    grab "$work/settle.png"
    [[ $(compare -metric AE "$file" "$work/settle.png" null: 2>&1) == 0 ]] && return
    mv "$work/settle.png" "$file"
  done
}

click() {  # click X Y, in client pixels below the menu bar
  xdotool mousemove --window "$window" "$1" "$(($2 + menu_height))" click 1
  sleep 0.3
}

key() {
  xdotool key --delay 100 "$@"
  sleep 0.3
}

# differs A B WxH+X+Y: whether two screenshots differ in a region of the
# client area (Y below the menu bar).
differs() {
  local geometry=$3 x y w h
  IFS='x+' read -r w h x y <<<"$geometry"
  local region="${w}x${h}+${x}+$((y + menu_height))"
  convert "$artifacts/e2e-$1.png" -crop "$region" +repage "$work/a.png"
  convert "$artifacts/e2e-$2.png" -crop "$region" +repage "$work/b.png"
  local pixels
  pixels=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1)
  [[ "$pixels" != 0 ]]
}

# await_end WHAT [SHOT]: the program ends by itself within 20 s of WHAT;
# one still running is a failure, pictured as SHOT when given, and is ended.
await_end() {
  for _ in $(seq 200); do
    kill -0 "$gridmark_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$gridmark_pid" 2>/dev/null; then
    [[ -n ${2:-} ]] && shot "$2"
    fail "the program did not end after $1"
    kill "$gridmark_pid"
  fi
  wait "$gridmark_pid" 2>/dev/null
  gridmark_pid=
}

# Regions of the client area, from the window's layout (pixels).
readouts=433x20+0+92        # the six read-out boxes above the dials
locator=200x28+100+28       # the locator label and its neighbour
bottom_band=433x61+0+264    # needle dial, distance and bearing
client=433x325+0+0          # all of it
lat_deg_down_arrow_x=47     # vsbLatDeg: 445 + 135 twips from the left
lat_deg_down_arrow_y=214    # its foot is at 2445 + 855 twips

# --- First start ------------------------------------------------------------
start_program
note "window $window: ${width} x ${height}, menu bar ${menu_height}"
[[ "$(xdotool getwindowname "$window")" == "Gridmark Locator" ]] || fail "caption is '$(xdotool getwindowname "$window")'"
((width == client_width)) || fail "client width $width, want $client_width"
((height >= client_height)) || fail "client height $height, want at least $client_height"
# Read whole first: grep -q would stop reading the tens of kilobytes of
# icon data, and xprop's SIGPIPE fails the pipeline under pipefail.
icon_property=$(xprop -id "$window" _NET_WM_ICON)
[[ "$icon_property" == *=* ]] || fail "the window has no icon (_NET_WM_ICON)"
note "$(xprop -id "$window" WM_CLASS)"
shot start

# Keys on a dial: a click on its down arrow gives it the focus (one step),
# then Down steps once more.
click "$lat_deg_down_arrow_x" "$lat_deg_down_arrow_y"
shot dial-clicked
differs start dial-clicked "$readouts" || fail "a click on the latitude degrees arrow changed no read-out"
key Down
shot dial-key
differs dial-clicked dial-key "$readouts" || fail "Down on the focused dial changed no read-out"
differs dial-clicked dial-key "$locator" || fail "Down on the focused dial left the locator"

# Distance mode shows the bottom band.
differs start dial-key "$bottom_band" && fail "the bottom band changed before distance mode"
click 48 40
shot distance
differs dial-key distance "$bottom_band" || fail "Distance showed nothing in the bottom band"

# Save + Exit, from the keyboard: Alt+F opens File, its fourth entry (after
# Save, Load and the separator) is Save + Exit.
key alt+f
shot file-menu
key Down Down Return
await_end "Save + Exit" after-save-exit

# Two steps down from 48 degrees; everything else as it was read. The file
# is the user's, in the user's configuration folder; the program's folder
# is as it was.
saved_file=$config_home/gridmark/init.loc
if [[ -f "$saved_file" ]]; then
  saved=$(tr -d '"\r ' <"$saved_file" | awk '{printf "%s%d", (NR > 1 ? " " : ""), $0 + 0}')
  [[ "$saved" == "50 51 24 2 21 3 0 1" ]] || fail "init.loc holds '$saved', want '50 51 24 2 21 3 0 1'"
  [[ $(tr -cd '\r' <"$saved_file" | wc -c) == 8 ]] || fail "init.loc lines are not ended by CR LF"
  ((EUID != 0)) || [[ $(stat -c %U "$saved_file") == nobody ]] ||
    fail "init.loc belongs to $(stat -c %U "$saved_file"), not to the user who saved it"
else
  cat "$work/gridmark.log"
  fail "Save + Exit wrote no $saved_file"
fi
[[ "$(listing)" == "$program_listing" ]] || fail "the program's folders changed: $(diff <(echo "$program_listing") <(listing))"
cmp -s "$data/init.loc" "$work/default.loc" || fail "the default init.loc changed"

# --- Second start: the saved position comes back ------------------------------
start_program
shot restart
differs dial-key restart "$readouts" && fail "the read-outs differ from those saved"
differs dial-key restart "$locator" && fail "the locator differs from the one saved"
differs start restart "$readouts" || fail "the second start shows the first position"
differs distance restart "$bottom_band" || fail "the second start is in distance mode"

# The Menu key opens the context menu, where the window system makes a
# menu of the key itself too; Escape puts it away again.
key Menu
shot context-menu
differs restart context-menu "$client" || fail "the Menu key opened no menu"
key Escape
shot menu-closed
differs restart menu-closed "$client" && fail "Escape left the context menu on the screen"
# A locator typed into Ctrl+L's box, in lower case, moves the dials.
key ctrl+l
xdotool type --delay 50 jo62qm
key Return
shot typed-locator
differs restart typed-locator "$readouts" || fail "a locator typed after Ctrl+L changed no read-out"
differs restart typed-locator "$locator" || fail "a locator typed after Ctrl+L left the locator"
# No window manager here gives the keyboard back once the box is gone.
xdotool windowfocus "$window" 2>/dev/null

# The map opens beside the window at Ctrl+M and saves an A4 PDF at Ctrl+S
# through the file dialog, into the user's home.
key ctrl+m
map_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Great Circle Map$' | head -1)
if [[ -z "$map_window" ]]; then
  cat "$work/gridmark.log"
  fail "Ctrl+M opened no window named 'Great Circle Map'"
else
  sleep 1
  xdotool windowfocus "$map_window" 2>/dev/null
  import -window "$map_window" "$artifacts/e2e-map.png" 2>/dev/null
  saved_map=$home/map.pdf
  key ctrl+s
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Save Map As$' | head -1)
  if [[ -z "$dialog" ]]; then
    fail "Ctrl+S in the map opened no 'Save Map As' dialog"
  else
    xdotool windowfocus "$dialog" 2>/dev/null
    key ctrl+a
    xdotool type --delay 20 "$saved_map"
    key Return
    for _ in $(seq 100); do
      [[ -s "$saved_map" ]] && break
      sleep 0.1
    done
    if [[ ! -s "$saved_map" ]]; then
      fail "the map saved no $saved_map"
    elif [[ "$(head -c 5 "$saved_map")" != "%PDF-" ]]; then
      fail "$saved_map is no PDF"
    elif command -v pdfinfo >/dev/null; then
      pages=$(pdfinfo "$saved_map" 2>&1)
      [[ "$pages" == *"Page size:"*"595"*"842"* ]] || fail "the saved map is not on an A4 page: $pages"
    fi
  fi
  xdotool windowfocus "$map_window" 2>/dev/null
  key ctrl+w
  xdotool windowfocus "$window" 2>/dev/null
fi

key alt+f
key Up Return      # Exit, the last entry, writes nothing
await_end "File, Exit"

# --- Through a link, as an installed program starts -------------------------
# A user with no position of their own yet: the program finds its folders
# through the link, so it reads the default from its data folder, not an
# init.loc in the working directory; nor does a dial face in the working
# directory, in a colour none of ours has, replace its own.
mkdir "$work/bin" "$work/elsewhere"
ln -s "$program/gridmark" "$work/bin/gridmark"
printf '10\r\n0\r\n0\r\n10\r\n0\r\n0\r\n1\r\n0\r\n' >"$work/elsewhere/init.loc"
for face in circyell.bmp domeyell.bmp; do
  convert -size 41x33 xc:magenta "BMP3:$work/elsewhere/$face"
done
start_program "$work/bin/gridmark" "$work/elsewhere" "$home/fresh-config"
shot linked
differs start linked "$readouts" && fail "started through a link, the program did not read its own default init.loc"
magenta() {  # magenta SHOT: pixels of the planted faces' colour in the bottom band
  local w h x y
  IFS='x+' read -r w h x y <<<"$bottom_band"
  convert "$artifacts/e2e-$1.png" -crop "${w}x${h}+${x}+$((y + menu_height))" +repage \
    -fill black +opaque magenta -fill white -opaque magenta -format '%[fx:int(mean*w*h+0.5)]' info:
}
click 48 40
shot linked-compass
[[ $(magenta linked-compass) == 0 ]] || fail "the compass shows the face planted in the working directory"
key alt+o Down Return
shot linked-rotator
differs linked-compass linked-rotator "$bottom_band" || fail "Options, Rotator Dial changed nothing"
[[ $(magenta linked-rotator) == 0 ]] || fail "the rotator dial shows the face planted in the working directory"
xdotool key alt+f Up Return

((failures == 0)) && echo "end-to-end checks passed; screenshots in $artifacts/e2e-*.png"
((failures == 0))
