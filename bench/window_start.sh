#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The window's start: the time from starting a process to its window mapped on an X server, for the
# yardstick (empty_window: a QApplication and one empty QWidget shown) and phonecheck side by side, taking
# turns, each run a fresh process; window_shown prints, for each program, the wall-clock and CPU times and
# page faults up to the map, their medians and the ratios to the yardstick. Runs on a virtual X server of
# its own (Xvfb on a free display), in three settings:
#   bare     no D-Bus session bus (DBUS_SESSION_BUS_ADDRESS unset), as under a bare X server
#   session  a D-Bus session of its own without an accessibility bus, as on a desktop
#   a11y     a D-Bus session with the accessibility bus started and Qt's bridge switched on
#            (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, as accessibility_test.py runs it), as a screen reader's
#            user starts the window
#   bench/window_start.sh [BUILD_DIR] [RUNS] [SETTINGS]  defaults: build-bench, 30, "bare session a11y"
#   PHONECHECK_WINDOW=other/phonecheck bench/window_start.sh   another build of the window too (third)
# Needs Xvfb, dbus-run-session, dbus-send and the accessibility bus launcher (scripts/install-deps.sh
# test), and the libxcb headers to build window_shown (bench). Each setting has its own HOME,
# XDG_RUNTIME_DIR and XDG_CONFIG_HOME, so no remembered folder or desktop setting of the caller counts.
set -euo pipefail

# The inner run, inside dbus-run-session: the accessibility bus when asked for, then the measurement.
if [ "${PHONECHECK_WINDOW_START_INNER:-}" = a11y ]; then
  # Asking for the bus's address starts the launcher (D-Bus activation) and the accessibility bus.
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$@"
elif [ -n "${PHONECHECK_WINDOW_START_INNER:-}" ]; then
  exec "$@"
fi

self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${2:-30}
settings=${3:-bare session a11y}
programs=("$build/bench/empty_window" "$build/phonecheck")
if [ -n "${PHONECHECK_WINDOW:-}" ]; then
  programs+=("$PHONECHECK_WINDOW")
fi

scratch=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb finds a free display itself and writes its number to the pipe (-displayfd).
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" \
  >"$scratch/xvfb.log" 2>&1 </dev/null &
server=$!
read -r -t 20 number <"$scratch/display" || { echo "Xvfb gave no display number" >&2; exit 1; }

for setting in $settings; do
  run="$scratch/$setting"
  mkdir -p "$run/home" "$run/config" "$run/runtime"
  chmod 700 "$run/runtime"
  echo "== $setting: $runs runs each, taking turns"
  environment=(env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS -u WAYLAND_DISPLAY -u XAUTHORITY
    -u QT_QPA_PLATFORM -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON DISPLAY=":$number" HOME="$run/home"
    XDG_CONFIG_HOME="$run/config" XDG_RUNTIME_DIR="$run/runtime")
  case $setting in
    bare) "${environment[@]}" "$build/bench/window_shown" "$runs" "${programs[@]}" ;;
    session | a11y)
      # dbus-daemon says once that it may not raise its file limit, which does not matter here.
      "${environment[@]}" PHONECHECK_WINDOW_START_INNER="$setting" dbus-run-session -- "$self" \
        "$build/bench/window_shown" "$runs" "${programs[@]}" 2> >(grep -v "Failed to set fd limit" >&2)
      ;;
    *)
      echo "unknown setting '$setting' (bare, session or a11y)" >&2
      exit 2
      ;;
  esac
  echo
done
