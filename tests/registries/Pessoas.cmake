target_sources(test_registries PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/test_clientes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_fornecedores.cpp
)
