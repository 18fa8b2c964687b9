# The Writer extension of an installation: the build's .oxt with each of
# its libraries finding formdesk's installed libraries instead of the
# build tree's. unopkg copies an extension's files into the user's
# LibreOffice profile, so the run path is absolute. The libraries are
# stripped as the package's other binaries are.
#
#   cmake -DOXT_IN=<build .oxt> -DOXT_OUT=<.oxt to install> -DSTAGE=<scratch folder>
#         -DRUNPATH=<dir:dir> -DSTRIP=<strip program> -P installed_oxt.cmake
foreach(argument OXT_IN OXT_OUT STAGE RUNPATH STRIP)
  if(NOT ${argument})
    message(FATAL_ERROR "installed_oxt.cmake: ${argument} is not given")
  endif()
endforeach()
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${OXT_IN} WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE libraries ${STAGE}/*.so)
if(NOT libraries)
  message(FATAL_ERROR "installed_oxt.cmake: ${OXT_IN} holds no library")
endif()
foreach(library ${libraries})
  file(RPATH_SET FILE ${library} NEW_RPATH ${RUNPATH})
  execute_process(COMMAND ${STRIP} --strip-unneeded ${library} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB_RECURSE entries RELATIVE ${STAGE} ${STAGE}/*)
file(REMOVE ${OXT_OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OXT_OUT} --format=zip ${entries}
                WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
