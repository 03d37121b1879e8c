add_library(ruz_cli STATIC ${CMAKE_CURRENT_LIST_DIR}/LangCheck.cpp ${CMAKE_CURRENT_LIST_DIR}/Json.cpp)
target_link_libraries(ruz_cli PUBLIC ruz_core)
