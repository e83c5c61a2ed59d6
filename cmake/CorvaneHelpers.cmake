# Warnings for every target of the project.
function(corvane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                             -Wimplicit-fallthrough
                                             # GCC 12 reports std::optional<QString> moves falsely
                                             $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endfunction()

# A library for one source folder, with its alias corvane::<name>. Includes are written from
# src/ ("serial/SerialBackend.h"), so that an include line shows the layer it reaches into.
function(add_corvane_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(corvane_${name} STATIC ${ARG_SOURCES})
    add_library(corvane::${name} ALIAS corvane_${name})
    target_include_directories(corvane_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(corvane_${name} PUBLIC ${ARG_LIBS})
    corvane_warnings(corvane_${name})
endfunction()

# One GoogleTest executable registered with ctest. Qt tests run on the offscreen platform
# with a private settings folder, a fixed locale and a fixed time zone; a sanitizer build adds
# its options and a longer timeout (CORVANE_SANITIZER_ENVIRONMENT, CORVANE_TEST_TIMEOUT).
function(add_corvane_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    corvane_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    set(environment QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC ${CORVANE_SANITIZER_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${CORVANE_TEST_TIMEOUT})
endfunction()
