# Installing the game (`cmake --install`) and its Debian package (`cpack` in a release build folder):
# the program, its assets as it loads them (fonts and sounds among them), its icon, desktop entry and
# AppStream data, and the notices of the fonts, the sound bank and the libraries it is made with.
# pebblo-tool makes content and stays out: a player never needs it.
include(GNUInstallDirs)

set(PEBBLO_APP_ID com.kestrune.PebbloMatch)
set(PEBBLO_HOMEPAGE "https://pebblo-match.example" CACHE STRING
    "The game's web page, named by the AppStream data and the package; its screenshot lies there too")
set(PEBBLO_PACKAGE_MAINTAINER "Pebblo Studio <pebblo@pebblo-match.example>" CACHE STRING
    "The maintainer written into the Debian package, as \"Name <address>\"")
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(assets_dir ${CMAKE_INSTALL_DATADIR}/pebblo)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/pebblo)

# The program looks for its assets at this place beside its own folder (runtime/assets/resources.cpp).
file(RELATIVE_PATH assets_from_binary /${CMAKE_INSTALL_BINDIR} /${assets_dir})
if(NOT assets_from_binary STREQUAL "../share/pebblo")
  message(FATAL_ERROR "The game finds its assets at ../share/pebblo from its binary, so the install folders "
                      "must keep that shape (they give ${assets_from_binary})")
endif()

install(TARGETS pebblo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The asset step's folder of the build is also a CMake folder: its bookkeeping stays behind.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${assets_dir}
        PATTERN CMakeFiles EXCLUDE PATTERN *.cmake EXCLUDE)

# The icon: our drawing, rendered at the sizes desktops ask for, and as itself for any other size.
set(icon_svg ${PROJECT_SOURCE_DIR}/assets/icon/icon.svg)
set(icon_sizes 16 24 32 48 64 128 256 512)
set(icons)
foreach(size IN LISTS icon_sizes)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${PEBBLO_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Drawing the ${size} pixel icon" VERBATIM)
  list(APPEND icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(pebblo_icons ALL DEPENDS ${icons})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PEBBLO_APP_ID}.svg)

install(FILES ${packaging}/${PEBBLO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging}/${PEBBLO_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${PEBBLO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${PEBBLO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Notices: our own overview, then each Debian package's copyright file as it stands, named after the
# package. The fonts and the libraries are build dependencies, so their files are on this machine;
# the sound bank only made the committed sounds, so its file is committed beside the overview.
set(notice_packages
  fonts-quicksand fonts-tlwg-loma-otf fonts-nanum
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libopenal-dev libsndfile1-dev libsqlite3-dev
  libyaml-cpp-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev nlohmann-json3-dev libfmt-dev
  libglm-dev libprotozero-dev libhowardhinnant-date-dev libcli11-dev libstb-dev libimgui-dev libpugixml-dev
  libstdc++6 libc6)
set(notices ${CMAKE_BINARY_DIR}/notices)
set(referenced_licenses)
foreach(package IN LISTS notice_packages)
  set(copyright /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${copyright})
    message(FATAL_ERROR "${copyright} is missing: install the Debian package ${package}")
  endif()
  configure_file(${copyright} ${notices}/licenses/${package}.txt COPYONLY)
  # Debian's files point at the full texts of common licences instead of holding them.
  file(STRINGS ${copyright} references REGEX "/usr/share/common-licenses/")
  string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]" found "${references}")
  list(APPEND referenced_licenses ${found})
endforeach()
configure_file(${packaging}/notices/fluidr3mono-gm-soundfont.txt ${notices}/licenses/fluidr3mono-gm-soundfont.txt
               COPYONLY)
list(REMOVE_DUPLICATES referenced_licenses)
foreach(text IN LISTS referenced_licenses)
  if(EXISTS ${text} AND NOT IS_DIRECTORY ${text})
    get_filename_component(name ${text} NAME)
    configure_file(${text} ${notices}/common-licenses/${name} COPYONLY)
  endif()
endforeach()
execute_process(COMMAND dpkg-query -W "-f=\${source:Version}" fonts-tlwg-loma-otf OUTPUT_VARIABLE loma_version
                ERROR_QUIET)
configure_file(${packaging}/notices/copyright.in ${notices}/copyright @ONLY)
install(DIRECTORY ${notices}/ DESTINATION ${doc_dir})

# The Debian package. Its dependencies are read from the libraries the program links to.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pebblo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pebblo Studio")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual match-3 game in a sunny polar lagoon")
# One string: CPack indents each line of it for the control file.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pebblo Match is a casual match-3 game: swap sea-glass sweets to line up three
or more, make specials from longer lines and clear each level's goals before
the moves run out. Everything is played offline; nothing leaves the computer
and nothing is paid for.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PEBBLO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PEBBLO_HOMEPAGE})
include(CPack)

if(PEBBLO_TESTS)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/install ${PROJECT_BINARY_DIR}/tests/install)
endif()
