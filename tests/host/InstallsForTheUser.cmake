# Installs the build into a home of its own, and checks that the bundle lands in that user's VST3 folder.
# usage: cmake -DBUILD=folder -DHOME=folder -P InstallsForTheUser.cmake

file(REMOVE_RECURSE "${HOME}")
set(ENV{HOME} "${HOME}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" OUTPUT_QUIET RESULT_VARIABLE failed)

set(library "${HOME}/.vst3/Brimvale Mixwright.vst3/Contents/x86_64-linux/Brimvale Mixwright.so")
if(failed OR NOT EXISTS "${library}")
    message(FATAL_ERROR "cmake --install did not put the bundle in ${HOME}/.vst3")
endif()

file(REMOVE_RECURSE "${HOME}")
