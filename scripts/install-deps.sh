#!/bin/sh
# Installs the Debian packages the program, its tests and its tools need.
# Idempotent: prints nothing and touches nothing when all are present.
set -eu

# What the program needs to run is listed once, for this script and for the Debian package.
RUNTIME=$(grep -v '^#' "$(dirname "$0")/pacotes-execucao.txt")
PACKAGES="$RUNTIME
g++ cmake ninja-build ccache pkg-config make dpkg-dev fakeroot clang-format
qt6-base-dev qt6-translations-l10n qt6-charts-dev libqt6opengl6-dev
libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server
libxlsxwriter-dev libzint-dev libsodium-dev libminizip-dev libgtest-dev libbenchmark-dev
fonts-liberation2 fonts-dejavu-core fonts-noto-color-emoji xvfb xauth
poppler-utils zbar-tools unzip lintian"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Instalando pacotes:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# The server package asks no questions under noninteractive and is not started by the install.
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
