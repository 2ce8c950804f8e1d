# The program's pictures are drawn by our own generator at build time: it writes the tables
# of the bitmap and icon resources into the footlog_res library, and the program's icon as
# PNG files for the desktop (${CMAKE_BINARY_DIR}/res/icons/hicolor/NxN/apps/footlog.png).
file(GLOB picture_tool_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/*.cpp)
add_executable(make_pictures ${picture_tool_sources})
target_link_libraries(make_pictures PRIVATE Qt6::Gui)

set(FOOTLOG_PICTURES_CPP ${CMAKE_CURRENT_BINARY_DIR}/pictures.cpp)
set(FOOTLOG_ICON_DIR ${CMAKE_BINARY_DIR}/res/icons)
add_custom_command(
  OUTPUT ${FOOTLOG_PICTURES_CPP} ${FOOTLOG_ICON_DIR}/hicolor/256x256/apps/footlog.png
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:make_pictures> ${FOOTLOG_PICTURES_CPP} ${FOOTLOG_ICON_DIR}
  DEPENDS make_pictures
  COMMENT "Drawing the program's pictures"
  VERBATIM)
target_sources(footlog_res PRIVATE ${FOOTLOG_PICTURES_CPP})
