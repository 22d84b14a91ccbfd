# The budget test reads a window's pixels back through SDL.
target_link_libraries(${name} PRIVATE SDL2::SDL2)
