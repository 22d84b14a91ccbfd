# The font cache test asks SDL_ttf for its fonts' metrics and pictures.
target_link_libraries(${name} PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf)
