#!/usr/bin/env bash
# Installs the Debian packages Corvalen needs, on Debian 12 or 13. Idempotent: only missing
# packages are installed.
# Usage: install-deps.sh [--test] [--desktops] [--screen-reader] [--bench] [--fuzz] [--package]
#                        [--check-fresh]
# With no option: what building and running the program needs, and nothing more.
set -euo pipefail

# Liberation 2, the Arial stand-in, is fonts-liberation2 up to Debian 12 and fonts-liberation from
# Debian 13 on, where fonts-liberation2 is only a transitional package.
case $(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}") in
  bullseye | bookworm | jammy) liberation=fonts-liberation2 ;;
  *) liberation=fonts-liberation ;;
esac

# dpkg-dev: dpkg-buildflags, whose hardening flags every build takes.
build_pkgs=(
  cmake ninja-build g++ make pkg-config dpkg-dev
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libqt6svg6
  libgl-dev libx11-dev libxkbcommon-dev libcups2-dev
  "$liberation" fonts-dejavu-core
)
test_pkgs=(
  git clang-format
  xvfb xauth xdotool numlockx x11-utils x11-xserver-utils imagemagick
  openbox dbus at-spi2-core python3 python3-gi gir1.2-atspi-2.0 python3-pyatspi python3-xlib
  cups cups-bsd cups-client printer-driver-cups-pdf poppler-utils
  desktop-file-utils appstream
)
# The window managers of the big desktops, for `make test-desktops` only, with KDE's Wayland
# compositor and the Xwayland both compositors start (mutter is both); kwin's own frame
# (Breeze) and xfwm4's settings daemon make them frame windows as on those desktops. stress-ng
# loads the machine for scripts/desktops-under-load.sh.
desktops_pkgs=(mutter kwin-x11 kwin-wayland xwayland kwin-style-breeze xfwm4 xfconf stress-ng)
# The screen reader end to end: Orca, speaking through speech-dispatcher's dummy module (no
# speech engine, no sound), its debug log read for what it says.
screen_reader_pkgs=(orca speech-dispatcher python3-speechd)
bench_pkgs=(libbenchmark-dev xvfb xauth xdotool)
fuzz_pkgs=(clang libclang-rt-dev)
package_pkgs=(file)
# devscripts: hardening-check, which reads the installed programs with binutils' readelf.
check_fresh_pkgs=(
  git mmdebstrap util-linux iproute2 xvfb xauth xdotool openbox imagemagick
  lintian desktop-file-utils appstream debian-archive-keyring devscripts binutils
)

pkgs=("${build_pkgs[@]}")
for opt in "$@"; do
  case $opt in
    --test) pkgs+=("${test_pkgs[@]}") ;;
    --desktops) pkgs+=("${desktops_pkgs[@]}") ;;
    --screen-reader) pkgs+=("${screen_reader_pkgs[@]}") ;;
    --bench) pkgs+=("${bench_pkgs[@]}") ;;
    --fuzz) pkgs+=("${fuzz_pkgs[@]}") ;;
    --package) pkgs+=("${package_pkgs[@]}") ;;
    --check-fresh) pkgs=("${check_fresh_pkgs[@]}") ;;
    *) echo "install-deps: unknown option $opt" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk 'NF && !seen[$0]++')

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all needed packages present"
  exit 0
fi

echo "install-deps: installing ${#missing[@]} missing package(s): ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install packages" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
apt_opts=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${apt_opts[@]}" update -qq
$sudo apt-get "${apt_opts[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: done"
