#!/usr/bin/env bash
# Installs the Debian packages Quillet needs to build, run and test. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins libgl-dev zlib1g-dev
  fonts-liberation            # metric-compatible Arial and friends
  libzint-dev                 # bar-code symbologies beyond Code 39 and POSTNET
  libquazip1-qt6-dev          # the zip archives of spreadsheet workbooks (.ods, .xlsx)
  poppler-utils zbar-tools    # end-to-end print tests: rasterise PDFs, decode bar codes
  cups-daemon cups-client printer-driver-cups-pdf
                              # the print test through a private CUPS queue (cups-pdf)
  zxing-cpp-tools             # ... and the matrix codes zbar cannot read (ZXingReader)
  xvfb xauth                  # screenshots as a person would see the windows
  desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl file
                              # the staged install checked as a desktop uses it
  glabels-data                # the label stock catalogue, read at run time by Find Stock
  parallel                    # the print-farm recipe's test (GNU parallel)
)
if [[ "${QUILLET_FUZZ_DEPS:-0}" == 1 ]]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [[ "${QUILLET_PACKAGE_DEPS:-0}" == 1 ]]; then
  packages+=(debootstrap)     # scripts/package-test.sh: a fresh Debian root
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
