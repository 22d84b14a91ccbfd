target_link_libraries(${name} PRIVATE save_server_core PkgConfig::HTTPLIB)
# The program itself is started by one test (its command line and its stop on a signal).
add_dependencies(${name} velm-save-server)
target_compile_definitions(${name} PRIVATE VELM_SAVE_SERVER_PROGRAM="$<TARGET_FILE:velm-save-server>")
