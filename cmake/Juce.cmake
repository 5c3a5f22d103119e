if(NOT EXISTS "${BRIMVALE_JUCE_DIR}/modules/juce_core")
    message(FATAL_ERROR "Set BRIMVALE_JUCE_DIR to a JUCE 8 source tree. On Debian, ./scripts/test fetches one.")
endif()

# The framework's VST3 wrapper trusts the private-data size stored at the end of a chunk, so that a damaged chunk
# crashes the host; the patch beside this file makes it refuse such a state. Configuring never writes into the tree,
# which other builds may be compiling from: a tree without the patch is refused here. A word that only the patch
# adds tells a mended wrapper, and a change to the wrapper runs this check again.
set(BRIMVALE_JUCE_PATCH "${CMAKE_CURRENT_LIST_DIR}/juce-vst3-private-data-size.patch")
set(vst3Wrapper "${BRIMVALE_JUCE_DIR}/modules/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${vst3Wrapper}")
file(READ "${vst3Wrapper}" vst3WrapperSource)
string(FIND "${vst3WrapperSource}" "bytesAroundPrivateData" mendAt)
if(mendAt EQUAL -1)
    message(FATAL_ERROR "The JUCE tree in ${BRIMVALE_JUCE_DIR} lacks a mend to its VST3 wrapper, without which a "
        "damaged saved state crashes the host. Apply it in that folder with either of\n"
        "  git apply --ignore-whitespace \"${BRIMVALE_JUCE_PATCH}\"\n"
        "  patch -p1 < \"${BRIMVALE_JUCE_PATCH}\"\n"
        "and configure again. A JUCE version that the patch does not fit needs the same change by hand in "
        "JuceVST3Component::setStateInformation: the patch shows it.")
endif()

add_subdirectory("${BRIMVALE_JUCE_DIR}" juce EXCLUDE_FROM_ALL SYSTEM)

# The JUCE settings that the plug-in and the host share.
add_library(JuceSettings INTERFACE)
target_compile_definitions(JuceSettings INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_VST3_CAN_REPLACE_VST2=0)

# Debian's tree has no copies of these libraries.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_package(ZLIB REQUIRED)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    target_link_libraries(JuceSettings INTERFACE ZLIB::ZLIB PNG::PNG JPEG::JPEG)
endif()

# Lets another target use the JUCE modules compiled into `library`, in place of compiling them again.
function(brimvale_share_juce library)
    target_include_directories(${library} INTERFACE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${library} INTERFACE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
endfunction()
