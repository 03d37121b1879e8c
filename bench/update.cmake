# The update dialog's waits: check time against 127.0.0.1 and repaint gaps; run bench_echo.
add_executable(bench_echo ${CMAKE_CURRENT_LIST_DIR}/echo_bench.cpp)
target_link_libraries(bench_echo PRIVATE ruz_gui)
