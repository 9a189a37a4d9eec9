# Adds sources to the Qt-free core library.
function(kolpex_core_sources)
  target_sources(kolpex_core PRIVATE ${ARGN})
endfunction()

# Adds sources to the Qt window library; ignored in a core-only build.
function(kolpex_ui_sources)
  if(NOT KOLPEX_CORE_ONLY)
    target_sources(kolpex_ui PRIVATE ${ARGN})
  endif()
endfunction()

# A GoogleTest program over the core. Tests run from a scratch folder of their own because
# analyses create their working files in the current folder; the tests of one program share that
# folder, so they hold a lock on it and run one at a time.
function(kolpex_core_test name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE kolpex_core GTest::gtest GTest::gtest_main kolpex_warnings)
  target_compile_definitions(${name} PRIVATE KOLPEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(workdir ${CMAKE_BINARY_DIR}/testwork/${name})
  file(MAKE_DIRECTORY ${workdir})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${workdir} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS core ENVIRONMENT "LC_ALL=C.UTF-8" RESOURCE_LOCK ${workdir})
endfunction()

# A Qt Test program over the windows, run offscreen.
function(kolpex_ui_test name)
  if(KOLPEX_CORE_ONLY)
    return()
  endif()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kolpex_ui Qt6::Test kolpex_warnings)
  target_compile_definitions(${name} PRIVATE KOLPEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(workdir ${CMAKE_BINARY_DIR}/testwork/${name})
  file(MAKE_DIRECTORY ${workdir})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${workdir})
  set_tests_properties(${name} PROPERTIES LABELS ui
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# A libFuzzer target over the core; built only in the fuzz preset (clang, -DKOLPEX_FUZZ=ON).
function(kolpex_fuzz_target name)
  if(NOT KOLPEX_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE kolpex_core kolpex_warnings)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
