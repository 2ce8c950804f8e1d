#!/bin/sh
# Makes the Debian package from a build folder with CPack, in a scratch folder, and checks
# it with scripts/check-package.
#
#   tests/package/contents_test.sh BUILD_FOLDER VERSION
set -eu
build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    exit 1
fi
"$(dirname "$0")/../../scripts/check-package" "$scratch/footlog_${version}_amd64.deb" "$version"
