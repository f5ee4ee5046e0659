# Copies every file under SOURCE to the same place under DEST when it is
# missing there or differs. Files only DEST has (the generated ones) stay.
#   cmake -DSOURCE=<dir> -DDEST=<dir> -P mirror-data.cmake
if(NOT SOURCE OR NOT DEST)
  message(FATAL_ERROR "mirror-data.cmake: SOURCE and DEST must be given")
endif()
file(GLOB_RECURSE _files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(_f IN LISTS _files)
  get_filename_component(_dir "${DEST}/${_f}" DIRECTORY)
  file(MAKE_DIRECTORY "${_dir}")
  file(COPY_FILE "${SOURCE}/${_f}" "${DEST}/${_f}" ONLY_IF_DIFFERENT)
endforeach()
