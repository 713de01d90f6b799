# One static library per subsystem folder; its sources are every .cpp/.h in it.
function(zelcor_module name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    # A subsystem without code yet still gives its dependants a target to link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# One test executable per subsystem folder of tests/. Tests build at a light optimisation level
# (the libraries they link keep the build type's) with the Qt and GoogleTest headers precompiled;
# every executable shares the run's settings and program-folder sandbox (tests/TestSandbox.*).
# Tests are discovered without values in their names: a parameterised case is named by its
# name generator, so the names stay the same from build to build.
function(zelcor_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src} ${CMAKE_SOURCE_DIR}/tests/TestSandbox.cpp ${CMAKE_SOURCE_DIR}/tests/TestSandbox.h)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${ZELCOR_TEST_OPTIMIZATION})
  # The precompiled header is included first in every source; it carries the Qt printers too.
  target_precompile_headers(${name} PRIVATE
    <QByteArray> <QDateTime> <QDir> <QFile> <QHash> <QList> <QLocale> <QMap> <QMetaEnum>
    <QObject> <QRegularExpression> <QSettings> <QString> <QStringList> <QTemporaryDir> <QVariant>
    <functional> <memory> <optional> <string> <vector>
    <gtest/gtest.h>
    ${CMAKE_SOURCE_DIR}/tests/QtPrinters.h)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
