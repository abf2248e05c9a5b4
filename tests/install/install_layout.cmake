# Installs the built game into a scratch prefix, moves the installed tree to
# another folder, and checks that the program's folder still leads to its
# data, pictures and fonts by the relative path the program uses. Without the
# fonts the install must say so.
#
# Arguments (-D): BUILD_DIR, SCRATCH, DATA_FROM_BIN, BIN_DIR, FONTS_PRESENT.
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${SCRATCH}/first"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()
file(RENAME "${SCRATCH}/first" "${SCRATCH}/moved")
set(bin "${SCRATCH}/moved/${BIN_DIR}")
if(NOT EXISTS "${bin}/corvandelle")
  message(FATAL_ERROR "no program in ${bin}")
endif()
get_filename_component(data "${bin}/${DATA_FROM_BIN}" ABSOLUTE)
if(NOT EXISTS "${data}/levels.json")
  message(FATAL_ERROR "the program's folder does not lead to its data: ${data}")
endif()
# The picture loader looks in the data folder's images/ for the screen and chapter pictures.
foreach(picture home ch1 ch10)
  if(NOT EXISTS "${data}/images/bg_${picture}.jpg")
    message(FATAL_ERROR "the installed data has no images/bg_${picture}.jpg in ${data}")
  endif()
endforeach()
if(FONTS_PRESENT)
  foreach(weight 400Regular 900Black)
    if(NOT EXISTS "${data}/fonts/Nunito_${weight}.ttf")
      message(FATAL_ERROR "the installed data has no Nunito_${weight}.ttf in ${data}/fonts")
    endif()
  endforeach()
elseif(NOT err MATCHES "without the rounded font")
  message(FATAL_ERROR "an install without the fonts said nothing about them")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
