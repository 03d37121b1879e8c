# The update dialog's waits: check time against 127.0.0.1 and repaint gaps; run bench_echo.
add_executable(bench_echo ${CMAKE_CURRENT_LIST_DIR}/echo_bench.cpp)
target_link_libraries(bench_echo PRIVATE ruz_gui)

# `ruzovuredu-cli reach`: 254 loopback addresses beside one, and silent sweeps in a namespace; run bench_reach.
add_executable(bench_reach ${CMAKE_CURRENT_LIST_DIR}/reach_bench.cpp)
target_link_libraries(bench_reach PRIVATE ruz_core)
