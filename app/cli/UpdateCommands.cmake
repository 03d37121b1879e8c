target_sources(ruz_cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/UpdateCommands.cpp)
