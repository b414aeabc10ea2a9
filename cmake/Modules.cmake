# qf_module(NAME DEPS ...): a static library made of every .cpp in the calling folder.
function(qf_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A module still made of headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE qf_options ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC qf_options ${ARG_DEPS})
  qf_use_pch(${name} module)
endfunction()

# qf_test_suite(NAME DEPS ...): one GoogleTest executable made of every .cpp in the calling folder.
function(qf_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS;SEPARATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE qf_options qf_test_support ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  qf_use_pch(${name} test)
  if(QF_UNITY_TESTS)
    # A suite's sources are compiled eight to a unit: they share their heavy headers (GoogleTest,
    # the fixtures, the game), which a test file spends most of its compile time in. SEPARATE names
    # the files whose helpers share names with a sibling's, compiled on their own.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    foreach(file ${ARG_SEPARATE})
      set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QINGFENG_RESOURCES=${PROJECT_SOURCE_DIR}/data")
endfunction()

# qf_bench(NAME DEPS ...): one Google Benchmark executable made of every .cpp in the calling folder.
function(qf_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE qf_options ${ARG_DEPS} benchmark::benchmark)
endfunction()

# Adds every sub-folder of the calling folder that has a CMakeLists.txt.
macro(qf_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endmacro()
