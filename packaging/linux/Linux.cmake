# The Linux desktop files, installed with the program, and the Debian package `make package`
# builds from them (CPack's DEB generator). Included from the top CMakeLists.txt.

set(VELTOX_PACKAGE_MAINTAINER "Veltox developers <veltox@example.org>" CACHE STRING
    "The Maintainer field of the Debian package and its changelog")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(linux ${CMAKE_SOURCE_DIR}/packaging/linux)
set(out ${CMAKE_BINARY_DIR}/linux)

# The icon PNGs, from the pictures the program draws, whenever those change.
add_executable(veltox_icon_pngs ${linux}/WriteIconPngs.cpp ${CMAKE_SOURCE_DIR}/src/ui/ProgramIcon.cpp)
target_include_directories(veltox_icon_pngs PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(veltox_icon_pngs PRIVATE Qt6::Gui)
# Qt's own allocations at exit are no concern of a sanitizer build.
add_custom_command(OUTPUT ${out}/hicolor.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}/hicolor
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:veltox_icon_pngs> ${out}/hicolor
  COMMAND ${CMAKE_COMMAND} -E touch ${out}/hicolor.stamp
  DEPENDS veltox_icon_pngs VERBATIM)

# Debian keeps manual pages and changelogs compressed, without a time stamp in them.
string(TIMESTAMP VELTOX_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${linux}/changelog.Debian.in ${out}/changelog.Debian @ONLY)
set(compressed)
foreach(pair "veltox.1|man1/veltox.1" "ru/veltox.1|ru/man1/veltox.1"
             "${out}/changelog.Debian|changelog.Debian")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  if(NOT IS_ABSOLUTE ${source})
    set(source ${linux}/${source})
  endif()
  get_filename_component(dir ${out}/${target} DIRECTORY)
  add_custom_command(OUTPUT ${out}/${target}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND gzip -9n -c ${source} > ${out}/${target}.gz
    DEPENDS ${source})
  list(APPEND compressed ${out}/${target}.gz)
endforeach()
add_custom_target(veltox_linux_files ALL DEPENDS ${out}/hicolor.stamp ${compressed})

install(FILES ${linux}/org.example.veltox.desktop DESTINATION share/applications)
install(FILES ${linux}/org.example.veltox.metainfo.xml DESTINATION share/metainfo)
install(FILES ${linux}/veltox-sheet.xml DESTINATION share/mime/packages)
install(DIRECTORY ${out}/hicolor DESTINATION share/icons)
install(FILES ${linux}/veltox.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${linux}/application-x-veltox-sheet.svg
        DESTINATION share/icons/hicolor/scalable/mimetypes)
install(FILES ${out}/man1/veltox.1.gz DESTINATION share/man/man1)
install(FILES ${out}/ru/man1/veltox.1.gz DESTINATION share/man/ru/man1)
install(FILES ${out}/changelog.Debian.gz ${linux}/copyright DESTINATION share/doc/veltox)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltox)
set(CPACK_PACKAGE_VENDOR "Veltox developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VELTOX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The design face and Qt's own dialogs in Russian; the program runs without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "calculator with an action sheet
Veltox is a desktop calculator with a Russian interface. Every expression it
evaluates is kept on an action sheet, where it can be edited and recomputed,
saved to a file and loaded again. It has five memory slots, engineering
functions, a library of named constants, a fraction calculator and writes
numbers out in Russian words.

Вельтокс - настольный калькулятор. Каждое вычисленное выражение остаётся на
листе действий: его можно исправить и пересчитать, сохранить в файл и
загрузить снова. В нём есть пять ячеек памяти, инженерные функции,
библиотека именованных констант, калькулятор дробей и запись чисел прописью.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
