# The manual pages footlog(1) and flgtool(1): written in scdoc (man/*.scd), made into man
# pages at build time (build/man/NAME.1). The Debian package compresses them (dh_compress).
# Included by the top CMakeLists.txt, so paths are relative to the top of the tree.
#
# A man page carries a date. It is the date of SOURCE_DATE_EPOCH when that is set, else of
# the last commit, so the same sources give the same pages.
find_program(SCDOC scdoc REQUIRED)

set(FOOTLOG_MAN_DIR ${PROJECT_BINARY_DIR}/man)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(man_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE man_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT man_epoch MATCHES "^[0-9]+$")
  set(man_epoch 0)
endif()
# Written only when it changes, so a new date remakes the pages and nothing else does.
file(CONFIGURE OUTPUT ${FOOTLOG_MAN_DIR}/date CONTENT "${man_epoch}\n")

set(man_pages)
foreach(page footlog.1 flgtool.1)
  set(FOOTLOG_VERSION ${PROJECT_VERSION})
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.scd ${FOOTLOG_MAN_DIR}/${page}.scd @ONLY)
  add_custom_command(
    OUTPUT ${FOOTLOG_MAN_DIR}/${page}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${man_epoch}
            sh -c "'${SCDOC}' <'${page}.scd' >'${page}'"
    DEPENDS ${FOOTLOG_MAN_DIR}/${page}.scd ${FOOTLOG_MAN_DIR}/date
    WORKING_DIRECTORY ${FOOTLOG_MAN_DIR}
    COMMENT "Writing the manual page ${page}"
    VERBATIM)
  list(APPEND man_pages ${FOOTLOG_MAN_DIR}/${page})
  install(FILES ${FOOTLOG_MAN_DIR}/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
