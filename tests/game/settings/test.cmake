# The cloud round trip starts the real save server program.
add_dependencies(${name} velm-save-server)
target_compile_definitions(${name} PRIVATE VELM_SAVE_SERVER_PROGRAM="$<TARGET_FILE:velm-save-server>")
