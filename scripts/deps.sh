#!/usr/bin/env bash
# Installs the Debian packages Zelcor needs to build, run and test, when any is missing.
set -euo pipefail
PKGS=(cmake ninja-build ccache g++ qt6-base-dev qt6-serialport-dev qt6-charts-dev
      qt6-multimedia-dev qt6-speech-dev qt6-declarative-dev libxkbcommon-dev
      libpugixml-dev libminizip-dev zlib1g-dev libssl-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      python3 xvfb socat libxml2-utils poppler-utils unzip zip
      tftp-hpa clang libclang-rt-dev
      # Reports: XLSX export, real fonts on a bare machine.
      libxlsxwriter-dev fonts-dejavu-core)
missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
