target_sources(ruz_core PRIVATE ${CMAKE_CURRENT_LIST_DIR} / IntegerText.cpp)
