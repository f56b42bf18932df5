#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0
# Installs the Debian packages that Halvorn needs, by group:
#   run   building Halvorn and running it (scripts/run)
#   test  what the tests, the packaging, the Windows cross-build under Wine,
#         the benchmarks and the style checks add to that
#   all   both (the default; scripts/test, scripts/package, the benchmarks)
# Several groups may be given. Safe to run again: it only calls apt-get when
# something is missing, and says nothing when all is there.
#
# Debian 12 and Debian 13 are known. On Debian 13, Qt WebEngine and its QML
# modules come from trixie-backports (6.10 rather than trixie's 6.8) when the
# backports are among apt's sources; the README says how to add them.
set -euo pipefail

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")

run_packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # Qt (6.4 on Debian 12, 6.8 on Debian 13) and QCoro
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qcoro-qt6-dev libgl-dev
  # QML modules the application loads at run time
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick
  qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtquick-dialogs
  # the engine's file chooser (Quick Dialogs' own FileDialog) lists folders with it
  qml6-module-qt-labs-folderlistmodel
  qt6-qpa-plugins
  # a native window in a Wayland session
  qt6-wayland
  # with no display, scripts/run shows the window under Xvfb and saves a
  # screenshot of it (import)
  xvfb xauth imagemagick
  # the spelling dictionary, converted into the engine's format when building
  # (with qwebengine_convert_dict, of qt6-webengine-dev-tools below)
  hunspell-en-us
)

# The engine: on Debian 13 taken from trixie-backports when it is enabled.
engine_packages=(
  qt6-webengine-dev qt6-webengine-dev-tools qml6-module-qtwebengine
  qml6-module-qtwebengine-controlsdelegates
)

test_packages=(
  git
  # Qt Quick Test
  qml6-module-qttest
  # headless display, TLS test certificates, mock D-Bus portal
  x11-utils openssl libnss3-tools dbus dbus-daemon python3 python3-dbus python3-dbusmock
  python3-gi
  # the end-to-end tests close the application's window through X11 and drop
  # files on pages through the engine's DevTools socket
  libx11-dev qt6-websockets-dev
  # a window manager, so that the end-to-end tests can see which window is
  # active; dbus-x11 makes libdbus able to auto-launch a bus, which the
  # tests check that Halvorn never lets it do
  openbox dbus-x11
  # user gestures in the page (xdotool) and the X clipboard (xclip)
  xdotool xclip
  # the window tests' Wayland session: a headless compositor, its keyboard
  # (wtype), screenshots (grim) and clipboard (wl-clipboard), and the client
  # library that the tests' own pointer speaks the compositor's protocol with
  sway wtype grim wl-clipboard libwayland-dev
  # what a screen reader sees: the accessibility bus's launcher and registry,
  # and the client library the accessibility tests read it with
  at-spi2-core libatspi2.0-dev
  # Node for the URL-standard differential check, Chromium for the benchmark
  nodejs chromium
  # profiling the main process per frame when cutting its running cost
  linux-perf
  # the Windows registry reader and the installer are cross-built here and
  # run under Wine
  g++-mingw-w64-x86-64-posix wine64 nsis
  # the icon's renderer, the Debian package, its launcher entry's validators and
  # the clean Debian root that proves the package installs and runs
  librsvg2-bin dpkg-dev file desktop-file-utils appstream mmdebstrap
  # the style checks: formatting, static analysis, licence headers
  clang-format clang-tidy reuse
)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(all)
packages=()
for group in "${groups[@]}"; do
  case "$group" in
    run) packages+=("${run_packages[@]}") ;;
    test) packages+=("${test_packages[@]}") ;;
    all) packages+=("${run_packages[@]}" "${test_packages[@]}") ;;
    *)
      echo "usage: $0 [run|test|all]..." >&2
      exit 2
      ;;
  esac
done

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
# Every group needs the engine; on Debian 13 with backports enabled, an
# engine from trixie itself counts as missing, so that it is upgraded.
backports=""
if [ "$codename" = trixie ] &&
   grep -qsE '^[^#]*trixie-backports' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
  backports=trixie-backports
fi
engine_missing=()
for p in "${engine_packages[@]}"; do
  if ! installed "$p" ||
     { [ -n "$backports" ] && ! dpkg-query -W -f='${Version}' "$p" | grep -q '~bpo'; }; then
    engine_missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && [ ${#engine_missing[@]} -eq 0 ] && exit 0
# A package in two groups is installed once.
[ ${#missing[@]} -eq 0 ] || mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ "$codename" = trixie ] && [ -z "$backports" ]; then
  echo "Note: trixie-backports is not enabled, so Qt WebEngine comes from Debian 13 itself" \
       "(6.8, Chromium 122); the README's \"Engines\" says how to enable it for 6.10." >&2
fi
echo "Installing: ${missing[*]} ${engine_missing[*]}"
$sudo apt-get update -qq
apt_install() { DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@" >/dev/null; }
[ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"
if [ ${#engine_missing[@]} -gt 0 ]; then
  # Backports are never chosen by themselves: -t takes the engine (and what
  # it needs at its version) from there.
  if [ -n "$backports" ]; then
    apt_install -t "$backports" "${engine_missing[@]}"
  else
    apt_install "${engine_missing[@]}"
  fi
fi
