# The Menu and Control Managers' resource readers, compiled again with coverage so that libFuzzer
# can steer through them; the linker takes these objects before the uninstrumented ones of the library.
add_library(menu_fuzz_code STATIC ${PROJECT_SOURCE_DIR}/toolbox_ui/menus/menu_resources.cpp
            ${PROJECT_SOURCE_DIR}/toolbox_ui/menus/menu_records.cpp)
target_include_directories(menu_fuzz_code PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(menu_fuzz_code PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
target_link_libraries(menu_fuzz_code PUBLIC tolka_toolbox_ui)
tolka_target_defaults(menu_fuzz_code)
tolka_strict_conversions(menu_fuzz_code SIGN)
tolka_fuzzer(menu_resource_fuzzer menu_resource_fuzzer.cpp menu_fuzz_code tolka_toolbox_ui)

add_library(control_fuzz_code STATIC ${PROJECT_SOURCE_DIR}/toolbox_ui/controls/control_records.cpp)
target_include_directories(control_fuzz_code PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(control_fuzz_code PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
target_link_libraries(control_fuzz_code PUBLIC tolka_toolbox_ui)
tolka_target_defaults(control_fuzz_code)
tolka_strict_conversions(control_fuzz_code SIGN)
tolka_fuzzer(control_template_fuzzer control_template_fuzzer.cpp control_fuzz_code tolka_toolbox_ui)
