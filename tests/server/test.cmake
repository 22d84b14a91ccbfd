target_link_libraries(${name} PRIVATE save_server_core PkgConfig::HTTPLIB)
