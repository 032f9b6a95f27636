#!/usr/bin/env bash
# Installs the Debian packages Quillmarsh needs that are not installed yet.
#   scripts/setup.sh          what building and playing need
#   scripts/setup.sh --test   that, plus what the test suite needs
#   scripts/setup.sh --bench  that, plus what scripts/bench.sh needs
#   scripts/setup.sh --package  that, plus what scripts/package.sh needs
set -euo pipefail

packages=(
  cmake ninja-build make g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  qt6-wayland libwayland-dev
  libsdl2-dev libpulse-dev libfontconfig-dev
  fonts-liberation fonts-comic-neue fonts-bebas-neue
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(libgtest-dev xvfb xdotool x11-utils imagemagick sox shellcheck clang-format)
  # The fuzz targets are built with clang and its libFuzzer runtime.
  packages+=(clang libclang-rt-14-dev)
  packages+=(desktop-file-utils appstream)
  packages+=(lintian man-db)
  # The sound test plays through a private PulseAudio server and records it.
  packages+=(pulseaudio pulseaudio-utils python3)
  # The same check by hand through PipeWire's PulseAudio server (sound.sh).
  packages+=(pipewire pipewire-bin pipewire-pulse wireplumber)
  # The Wayland road: a headless compositor, and the accessibility bus that
  # stands in for the mouse and keyboard there.
  packages+=(weston dbus at-spi2-core python3-gi gir1.2-atspi-2.0)
  # A compositor that draws window frames itself.
  packages+=(sway)
fi
if [[ "${1:-}" == "--test" || "${1:-}" == "--package" ]]; then
  # The Debian package: dpkg-shlibdeps works out its dependencies.
  packages+=(dpkg-dev file)
fi
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libbenchmark-dev xvfb xdotool x11-utils weston qt6-wayland pulseaudio pulseaudio-utils python3)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
