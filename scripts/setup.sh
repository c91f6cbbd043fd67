#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the client need, when any is missing.
# Uses sudo when not root. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format lld python3
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libspdlog-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libmsgpack-cxx-dev libcpp-httplib-dev
  fonts-dejavu-core fonts-noto-color-emoji
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
