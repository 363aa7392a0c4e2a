# The Window Manager's template reader.
tolka_fuzzer(window_template_fuzzer ${CMAKE_CURRENT_LIST_DIR}/window_template_fuzzer.cpp tolka_toolbox_ui tolka_graphics
             tolka_memory_resources)
