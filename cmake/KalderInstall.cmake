# What `cmake --install` puts where: the player and the authoring tools in
# bin/, the companion programs beside the player (it looks for them in its
# own folder), a manual page for each program, the desktop entry with its
# icon, and the example presentation.
include(GNUInstallDirs)

install(TARGETS kalder kalder-scramble kalder-font RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages carry the project's version.
function(kalder_install_manual page)
  configure_file(${CMAKE_SOURCE_DIR}/data/man/${page}.1.in ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
foreach(page kalder kalder-scramble kalder-font)
  kalder_install_manual(${page})
endforeach()

# The companions are installed where they are built, whichever of them this
# tree builds; the test is made once every target of the tree is known.
function(kalder_install_companions)
  foreach(companion puzzle orderform vplay vocaliz)
    if(TARGET ${companion})
      install(TARGETS ${companion} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
      if(EXISTS ${CMAKE_SOURCE_DIR}/data/man/${companion}.1.in)
        kalder_install_manual(${companion})
      endif()
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kalder_install_companions)

install(FILES data/kalder.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/kalder.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The presentation itself; the script that draws its pictures and the
# demo's headless script stay in the source tree.
install(DIRECTORY examples/demo DESTINATION ${CMAKE_INSTALL_DATADIR}/kalder/examples
        PATTERN make_pictures.py EXCLUDE
        PATTERN headless.script EXCLUDE)

# `kalder --open` without a file plays the installed example, found from
# the player's own folder so that the installed tree can move.
file(RELATIVE_PATH kalder_example_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/kalder/examples/demo)
target_compile_definitions(kalder_authoring PRIVATE KALDER_EXAMPLE_FROM_BIN="${kalder_example_from_bin}")
