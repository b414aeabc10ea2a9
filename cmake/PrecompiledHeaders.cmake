# Headers that nearly every source parses (the standard containers, GLM, JSON, fmt, and GoogleTest
# for the test suites) are compiled once per kind of target and reused by the others: the game's
# sources spend most of their compile time in these headers. QF_PRECOMPILED_HEADERS=OFF turns it off
# (for example to check that each source includes what it uses).
option(QF_PRECOMPILED_HEADERS "Precompile the headers most sources include" ON)

set(QF_PCH_HEADERS
    <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <set> <string> <string_view>
    <unordered_map> <utility> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp> <spdlog/fmt/fmt.h>)

if(QF_PRECOMPILED_HEADERS)
  # Reused by every engine and game module.
  add_library(qf_module_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Empty.cpp)
  target_link_libraries(qf_module_pch PRIVATE qf_options glm::glm spdlog::spdlog nlohmann_json::nlohmann_json)
  target_precompile_headers(qf_module_pch PRIVATE ${QF_PCH_HEADERS})

  # Reused by every test suite.
  add_library(qf_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Empty.cpp)
  target_link_libraries(qf_test_pch PRIVATE qf_options glm::glm spdlog::spdlog nlohmann_json::nlohmann_json
                                            GTest::gtest GTest::gmock)
  target_precompile_headers(qf_test_pch PRIVATE ${QF_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
endif()

# qf_use_pch(TARGET KIND): TARGET reuses the precompiled headers of KIND (module or test).
function(qf_use_pch target kind)
  if(QF_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM qf_${kind}_pch)
  endif()
endfunction()
