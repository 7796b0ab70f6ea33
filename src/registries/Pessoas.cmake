# Clients, suppliers and their search dialogs.
target_sources(registries PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BuscaCodigo.h ${CMAKE_CURRENT_LIST_DIR}/BuscaCodigo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DadosClientes.h ${CMAKE_CURRENT_LIST_DIR}/DadosClientes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormCliente.h ${CMAKE_CURRENT_LIST_DIR}/FormCliente.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormBusca.h ${CMAKE_CURRENT_LIST_DIR}/FormBusca.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DadosFornecedores.h ${CMAKE_CURRENT_LIST_DIR}/DadosFornecedores.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormForne.h ${CMAKE_CURRENT_LIST_DIR}/FormForne.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormBuscaFor.h ${CMAKE_CURRENT_LIST_DIR}/FormBuscaFor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormBuscaForne.h ${CMAKE_CURRENT_LIST_DIR}/FormBuscaForne.cpp
)
