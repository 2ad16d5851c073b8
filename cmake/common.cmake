# What the desktop build and the browser build share: the language, the default build type,
# the flags that keep the rules' arithmetic the same everywhere, and the pictures carried
# inside the program.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()

# Every rule is exact to the last float32 bit, and a fused multiply-add rounds once where
# the rule rounds twice: never let the compiler fuse one.
add_compile_options(-Wall -Wextra -ffp-contract=off)

# What --version prints, in every program of every build.
add_compile_definitions(BEACHRALLY_VERSION="${BEACHRALLY_VERSION}")

set(BEACHRALLY_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# The six sounds, installed (or served) beside the game; match/sound_files.h names them
# for the rules.
set(BEACHRALLY_SOUNDS shot.wav zuru.wav net.wav drop.wav win.wav lose.wav)

# The sources every build compiles the same: the rules and the scene (core), and what every
# backend shares above its platform layer (shell): Form1, the menu model, the event core,
# the sound rules, the script language and the recorder, our reader of the built-in
# pictures. Backends add their own folder; the headless one is shell/headless/.
file(GLOB BEACHRALLY_CORE_SOURCES CONFIGURE_DEPENDS ${BEACHRALLY_ROOT}/match/*.cpp ${BEACHRALLY_ROOT}/scene/*.cpp)
file(GLOB BEACHRALLY_SHELL_SOURCES CONFIGURE_DEPENDS ${BEACHRALLY_ROOT}/shell/*.cpp
     ${BEACHRALLY_ROOT}/shell/platform/*.cpp ${BEACHRALLY_ROOT}/shell/sound/*.cpp ${BEACHRALLY_ROOT}/shell/script/*.cpp)
file(GLOB BEACHRALLY_HEADLESS_SOURCES CONFIGURE_DEPENDS ${BEACHRALLY_ROOT}/shell/headless/*.cpp)
# What the desktop window backends (SDL, Win32) share above their adapters: the start-up,
# the window's zoom, presenting the changed areas. Each system adds its own recording file
# and stop requests.
file(GLOB BEACHRALLY_DESKTOP_SOURCES CONFIGURE_DEPENDS ${BEACHRALLY_ROOT}/shell/desktop/*.cpp)

# Turns the pictures in assets/ into a C++ source of byte arrays, written to `out_cpp` in
# the build tree.
function(beachrally_embed_pictures out_cpp)
  set(names background.bmp sprites.bmp net.bmp arrow_down.ico arrow_up.ico arrow_left.ico
            arrow_right.ico red_down.ico red_up.ico serve_computer.ico serve_player.ico)
  list(TRANSFORM names PREPEND ${BEACHRALLY_ROOT}/assets/ OUTPUT_VARIABLE pictures)
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${out_cpp} "-DINPUTS=${pictures}" -P ${BEACHRALLY_ROOT}/cmake/embed.cmake
    DEPENDS ${pictures} ${BEACHRALLY_ROOT}/cmake/embed.cmake
    COMMENT "Embedding pictures"
    VERBATIM)
endfunction()

# Copies each of the files (full paths) into `dir` whenever it changes, appending the copies
# to the list named `out_var` for a target to depend on.
function(beachrally_copy_into dir out_var)
  set(copies ${${out_var}})
  foreach(f IN LISTS ARGN)
    get_filename_component(name ${f} NAME)
    add_custom_command(OUTPUT ${dir}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${dir}/${name}
      DEPENDS ${f})
    list(APPEND copies ${dir}/${name})
  endforeach()
  set(${out_var} ${copies} PARENT_SCOPE)
endfunction()
