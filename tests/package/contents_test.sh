#!/bin/sh
# Installs a build folder for /usr into a scratch root, as debhelper does for the Debian
# package, and checks what lands there with scripts/check-package: the package's files,
# where the desktop and the tools look for them.
#
#   tests/package/contents_test.sh BUILD_FOLDER VERSION
set -eu
build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    exit 1
fi
"$(dirname "$0")/../../scripts/check-package" --tree "$scratch/root" "$version"
