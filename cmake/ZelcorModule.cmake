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

# What every test executable shares, built once: the run's settings and program-folder sandbox
# (tests/TestSandbox.*) and the precompiled Qt and GoogleTest headers, which every test source
# includes first (they carry the Qt printers too). Test code builds at a light optimisation level
# with line tables only (the libraries they link keep the build type's): stack traces and a
# debugger's steps at a tenth of the size of full debugging information. One precompiled header
# serves all: each is some 150 MB.
function(zelcor_test_support)
  add_library(zelcor_test_support OBJECT
    ${CMAKE_SOURCE_DIR}/tests/TestSandbox.cpp ${CMAKE_SOURCE_DIR}/tests/TestSandbox.h)
  target_link_libraries(zelcor_test_support PUBLIC Qt6::Core GTest::gtest)
  target_include_directories(zelcor_test_support PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(zelcor_test_support PUBLIC ${ZELCOR_TEST_OPTIMIZATION} -g1)
  target_precompile_headers(zelcor_test_support PRIVATE
    <QByteArray> <QDateTime> <QDir> <QFile> <QHash> <QList> <QLocale> <QMap> <QMetaEnum>
    <QObject> <QRegularExpression> <QSettings> <QString> <QStringList> <QTemporaryDir> <QVariant>
    <functional> <memory> <optional> <string> <vector>
    <gtest/gtest.h>
    ${CMAKE_SOURCE_DIR}/tests/QtPrinters.h)
endfunction()

# One test executable per subsystem folder of tests/, on the shared support above.
# Tests are discovered without values in their names: a parameterised case is named by its
# name generator, so the names stay the same from build to build.
function(zelcor_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zelcor_test_support GTest::gtest GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM zelcor_test_support)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
