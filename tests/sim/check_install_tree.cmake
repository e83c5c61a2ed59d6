# Installs the build into a fresh folder and checks that it holds what a Linux desktop expects.
# cmake -P check_install_tree.cmake BUILD_DIR PREFIX BINDIR FILE...   (FILE relative to PREFIX)
if(CMAKE_ARGC LESS 7)
    message(FATAL_ERROR "usage: cmake -P check_install_tree.cmake BUILD_DIR PREFIX BINDIR FILE...")
endif()
set(build_dir "${CMAKE_ARGV3}")
set(prefix "${CMAKE_ARGV4}")
set(bindir "${CMAKE_ARGV5}")

file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build_dir}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 6 ${last})
    if(NOT EXISTS "${prefix}/${CMAKE_ARGV${i}}")
        message(FATAL_ERROR "not installed: ${CMAKE_ARGV${i}}")
    endif()
endforeach()

# The installed programs must run from there, not only from the build tree.
execute_process(COMMAND "${prefix}/${bindir}/corvane-sim" --help RESULT_VARIABLE result OUTPUT_VARIABLE usage)
if(NOT result EQUAL 0 OR NOT usage MATCHES "^Usage: corvane-sim")
    message(FATAL_ERROR "the installed corvane-sim does not run: ${result}")
endif()
message(STATUS "installed tree complete")
