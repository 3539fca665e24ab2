# Warnings for our own targets only (system headers stay quiet).
function(kelvra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
endfunction()

# A core or window library of the module: sources listed by the caller,
# headers found from src/ as "folder/Header.h".
function(kelvra_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  kelvra_warnings(${name})
endfunction()

# A GoogleTest executable registered with CTest. WIDGETS: its main() creates
# a QApplication (offscreen) so that windows can be built in the tests.
# THROUGH_QT: some of its tests click a real button whose handler fails, so
# the exception unwinds through Qt's event handling up to the standard error
# display. Qt's frames are built without exception cleanup nor frame
# pointers: the few bytes Qt then leaks are Qt's, but the sanitizer's fast
# unwinding stops short of Qt's frames and cannot tell; the full unwinding
# lets the suppressions of scripts/lsan.supp recognise them.
function(kelvra_test name)
  cmake_parse_arguments(ARG "WIDGETS;THROUGH_QT" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_WIDGETS)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} kelvra_test_support_widgets GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} kelvra_test_support GTest::gtest GTest::gmock)
  endif()
  kelvra_warnings(${name})
  set(unwinding)
  if(ARG_THROUGH_QT AND KELVRA_SANITIZE)
    set(unwinding ENVIRONMENT_MODIFICATION
      "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp:fast_unwind_on_malloc=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${unwinding})
endfunction()
