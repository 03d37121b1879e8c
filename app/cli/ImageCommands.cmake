target_sources(ruz_cli PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageCommandOutput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageCommands.cpp
)
