# Desktop integration: the help document where the help window looks for it, a menu entry
# that opens .flg files, the MIME type of those files, the program's icon, the AppStream
# metadata and the Tab completion of flgtool. Included by the top CMakeLists.txt, so paths
# are relative to the top of the tree.
set(FOOTLOG_RES ${CMAKE_CURRENT_SOURCE_DIR}/res)

# The help window finds its document next to the program, so a built tree has one too.
configure_file(${FOOTLOG_RES}/footlog.hlp ${PROJECT_BINARY_DIR}/footlog.hlp COPYONLY)

install(FILES ${FOOTLOG_RES}/footlog.hlp DESTINATION ${CMAKE_INSTALL_DATADIR}/footlog)
install(FILES ${FOOTLOG_RES}/footlog.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${FOOTLOG_RES}/footlog-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME footlog.xml)

# The program's icon in every size the picture generator draws (res/pictures.cmake).
install(DIRECTORY ${PROJECT_BINARY_DIR}/res/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        OPTIONAL FILES_MATCHING PATTERN "footlog.png")

# What software centres show of Footlog (AppStream), and Tab completion of flgtool where
# bash-completion looks for it by the command's name.
install(FILES ${FOOTLOG_RES}/io.github.footlog.footlog.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FOOTLOG_RES}/flgtool.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME flgtool)

# File managers read the compiled MIME database and icon cache, not the sources above.
# Refresh them when the tools are there and the files land in their final place (not when
# a package is staged under DESTDIR).
install(CODE "set(share \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(UPDATE_MIME update-mime-database)
    if(UPDATE_MIME)
      execute_process(COMMAND ${UPDATE_MIME} "${share}/mime" OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(UPDATE_DESKTOP update-desktop-database)
    if(UPDATE_DESKTOP)
      execute_process(COMMAND ${UPDATE_DESKTOP} "${share}/applications" OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(UPDATE_ICONS gtk-update-icon-cache)
    if(UPDATE_ICONS AND EXISTS "${share}/icons/hicolor/index.theme")
      execute_process(COMMAND ${UPDATE_ICONS} -q -t "${share}/icons/hicolor" OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
]])
