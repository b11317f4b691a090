# balancao_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# One test executable per test unit; screen tests run offscreen; database tests are labelled "db"
# and read the throwaway cluster's URLs from the environment that scripts/test sets.
function(balancao_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} balancao_testsupport GTest::gtest GTest::gmock)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;BALANCAO_SOURCE_DIR=${PROJECT_SOURCE_DIR};BALANCAO_SETTINGS=${PROJECT_SOURCE_DIR}/db/demo-settings.conf"
        TIMEOUT 600)
    if(T_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
