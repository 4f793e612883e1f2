# Installs the build into a fresh prefix under WORK, checks the desktop entry with
# desktop-file-validate (VALIDATE), and starts the installed game by name from there: it must
# find the installed assets by itself, and no others (a scene removed from the installed copy
# no longer loads, and without its assets it never falls back to the source tree's).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
foreach(f bin/honey-factory share/applications/honey-factory.desktop
          share/icons/hicolor/scalable/apps/honey-factory.svg
          share/icons/hicolor/256x256/apps/honey-factory.png
          share/honey-factory/assets/scenes/Game.json)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()
if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is missing: run scripts/deps.sh")
endif()
execute_process(COMMAND ${VALIDATE} ${prefix}/share/applications/honey-factory.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}${err}")
endif()

file(WRITE ${WORK}/quit.hfs "frames 2\nquit\n")
# Started by name, as the desktop entry's Exec= does: found on PATH, from another folder. The
# installed copy reads its own assets and never the source tree's, so once its assets are gone
# it says so (exit 2) instead of playing the build's.
function(run_installed expect)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=HONEY_FACTORY_ASSETS "PATH=${prefix}/bin:$ENV{PATH}"
                          honey-factory --headless --script ${WORK}/quit.hfs
                          --data-dir ${WORK}/data --scene Game
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL expect)
    message(FATAL_ERROR "the installed game exited ${rc}, expected ${expect}: ${err}")
  endif()
  set(installed_err "${err}" PARENT_SCOPE)
endfunction()
run_installed(0)
file(REMOVE ${prefix}/share/honey-factory/assets/scenes/Game.json)
run_installed(2)
file(REMOVE_RECURSE ${prefix}/share/honey-factory/assets)
run_installed(2)
if(NOT installed_err MATCHES "share/honey-factory/assets")
  message(FATAL_ERROR "the installed game without its assets should name where it looked: ${installed_err}")
endif()
