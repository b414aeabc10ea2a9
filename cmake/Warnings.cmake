# Common compile options for every target of the project.
add_library(qf_options INTERFACE)
target_compile_options(qf_options INTERFACE -Wall -Wextra -Wpedantic)
if(QF_WARNINGS_AS_ERRORS)
  target_compile_options(qf_options INTERFACE -Werror)
endif()
if(QF_KEEP_ASSERTS)
  target_compile_options(qf_options INTERFACE -UNDEBUG)
endif()
if(QF_SANITIZE)
  # The instrumentation makes GCC's maybe-uninitialized analysis report standard-library code it
  # cannot follow (std::regex's std::function states); the ci build keeps the warning.
  target_compile_options(qf_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined -Wno-maybe-uninitialized)
  target_link_options(qf_options INTERFACE -fsanitize=address,undefined)
endif()
