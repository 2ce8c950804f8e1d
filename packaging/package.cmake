# The Debian package footlog_<version>_amd64.deb, made by CPack from the install rules
# (`make package` at the top of the tree; `cpack -G DEB` in a build folder). Included by
# the top CMakeLists.txt, so paths are relative to the top of the tree.
#
# Its dependencies are read off the binaries by dpkg-shlibdeps. Only what the program
# loads by name at run time is written here: the font its dialogs are laid out in.

set(FOOTLOG_MAINTAINER "The Footlog developers <maintainers@footlog.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

# What Debian wants in every package's documentation folder: the copyright file and the
# changelog, compressed as the policy asks (gzip -9n: no name and no time stamp inside).
set(footlog_changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${footlog_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -9n <'${PROJECT_SOURCE_DIR}/packaging/changelog' >'${footlog_changelog}'"
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${footlog_changelog})
install(FILES packaging/copyright ${footlog_changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/footlog)

# Folders are made rwxr-xr-x whatever the umask of the machine that builds the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME footlog)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Footlog developers")
set(CPACK_PACKAGE_CONTACT "${FOOTLOG_MAINTAINER}")
# Install through DESTDIR, so the install steps that refresh the desktop's caches leave the
# staged tree alone; on the user's machine dpkg's triggers refresh them.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal running log with calendar, statistics and graphs")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FOOTLOG_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/footlog/footlog)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcups is loaded by the first print job rather than linked, so the scan of the binaries
# does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libcups2 (>= 2.2)")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Footlog keeps a log of your runs: the date, the distance in miles or
kilometres, the time, practice or competition, and a few words of notes,
in a database file of its own. It shows the runs as a month calendar with
weekly mileage, a list, a page of statistics and three graphs (pace,
distance and training lapse), and prints the list, the statistics and the
graphs.
.
The companion command flgtool prints, imports into and exports database
files without a display: it reads the activity files of GPS watches and
running apps (GPX, TCX, FIT, CSV) and writes CSV.")

include(CPack)
