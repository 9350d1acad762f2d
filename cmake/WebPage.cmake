# The browser build's executable: dunmarrow.js + dunmarrow.wasm + dunmarrow.data (content and fonts),
# and the page around it (web/), all in the build folder, which is what scripts/web.sh serves.
# The font files the game opens by path; the data package holds each at that same path. A plain variable,
# not a cached one, so that a font added here reaches build folders configured before.
set(DM_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    /usr/share/fonts/truetype/play/Play-Bold.ttf)
set(dm_preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
foreach(font ${DM_WEB_FONTS})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: the web build packs the fonts the game opens (fonts-dejavu-core, fonts-play)")
  endif()
  list(APPEND dm_preload "SHELL:--preload-file ${font}@${font}")
endforeach()
# PCM barely compresses, and the page's download is what a phone waits for: every content/sounds/*.wav
# travels as Ogg Vorbis under the same name, which the game's audio reads when there is no .wav (it
# decodes a clip whole when it loads it, so a sound starts as promptly as from PCM).
find_program(DM_OGGENC oggenc REQUIRED)
file(GLOB dm_sounds CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sounds/*.wav)
set(dm_sounds_ogg "")
foreach(wav ${dm_sounds})
  get_filename_component(n ${wav} NAME_WE)
  set(ogg ${CMAKE_BINARY_DIR}/sounds/${n}.ogg)
  add_custom_command(OUTPUT ${ogg} COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/sounds
                     COMMAND ${DM_OGGENC} -Q -q 3 -o ${ogg} ${wav} DEPENDS ${wav} VERBATIM)
  list(APPEND dm_sounds_ogg ${ogg})
  list(APPEND dm_preload "SHELL:--preload-file ${ogg}@/content/sounds/${n}.ogg")
endforeach()
add_custom_target(dm_web_sounds DEPENDS ${dm_sounds_ogg})
add_dependencies(dunmarrow dm_web_sounds)
set_property(TARGET dunmarrow APPEND PROPERTY LINK_DEPENDS ${dm_sounds_ogg})
target_link_options(dunmarrow PRIVATE
  ${dm_preload}
  "SHELL:--exclude-file '*.md'"
  "SHELL:--exclude-file '*/sounds/*.wav'"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  -lidbfs.js
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall
  # SDL's audio calls two runtime functions that a self-built SDL does not ask the linker for (listed in a
  # file: their names begin with a dollar sign, which no build tool passes through unharmed).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json)
set_property(TARGET dunmarrow APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
file(GLOB_RECURSE dm_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET dunmarrow APPEND PROPERTY LINK_DEPENDS ${dm_content})

# The page, its manifest, icons and service worker beside the build's outputs.
file(GLOB dm_page CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
     ${CMAKE_SOURCE_DIR}/web/*.webmanifest ${CMAKE_SOURCE_DIR}/web/*.png)
list(FILTER dm_page EXCLUDE REGEX "/pre\\.js$")
foreach(f ${dm_page})
  get_filename_component(n ${f} NAME)
  add_custom_command(TARGET dunmarrow POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f}
                     $<TARGET_FILE_DIR:dunmarrow>/${n} VERBATIM)
endforeach()
