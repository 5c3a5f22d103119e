if(NOT EXISTS "${BRIMVALE_JUCE_DIR}/modules/juce_core")
    message(FATAL_ERROR "Set BRIMVALE_JUCE_DIR to a JUCE 8 source tree. On Debian, ./scripts/test fetches one.")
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
