#pragma once

#include "fiscal/Decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <stdexcept>
#include <vector>

class QIODevice;

namespace fiscal {

// The national NF-e layout 4.00 (namespace http://www.portalfiscal.inf.br/nfe) as far as a
// purchase booked into stock needs it. The XML tag each field comes from is in its comment.

struct EnderecoNFe
{
    QString Logradouro; // xLgr
    QString Numero;     // nro
    QString Bairro;     // xBairro
    QString Municipio;  // xMun
    QString UF;         // UF
    QString CEP;        // CEP
    QString Fone;       // fone
};

struct EmitenteNFe
{
    QString Cnpj;         // CNPJ (or empty when the emitter is a person)
    QString Cpf;          // CPF
    QString Nome;         // xNome
    QString Fantasia;     // xFant
    QString IE;           // IE
    EnderecoNFe Endereco; // enderEmit
    QString documento() const { return Cnpj.isEmpty() ? Cpf : Cnpj; }
};

struct ItemNFe
{
    int Numero = 0;               // det/@nItem
    QString CodigoFornecedor;     // prod/cProd: the supplier's own code
    QString Gtin;                 // prod/cEAN ("SEM GTIN" or empty: none)
    QString Descricao;            // prod/xProd
    QString Ncm;                  // prod/NCM
    QString Cfop;                 // prod/CFOP
    QString Unidade;              // prod/uCom
    Decimal Quantidade;           // prod/qCom
    Decimal ValorUnitario;        // prod/vUnCom
    Decimal ValorProdutos;        // prod/vProd
    QString GtinTributavel;       // prod/cEANTrib
    QString UnidadeTributavel;    // prod/uTrib
    Decimal QuantidadeTributavel; // prod/qTrib
    Decimal Desconto;             // prod/vDesc
    Decimal Frete;                // prod/vFrete
    Decimal Seguro;               // prod/vSeg
    Decimal Outras;               // prod/vOutro
    Decimal Ipi;                  // imposto/IPI/IPITrib/vIPI
    Decimal IcmsSt;               // imposto/ICMS/ICMS*/vICMSST

    // vProd - vDesc + vFrete + vSeg + vOutro + vIPI + vICMSST: what the line cost the shop.
    Decimal custoTotal() const;
    // The line's first GTIN that is one (cEAN, else cEANTrib); empty when neither is.
    QString gtin() const;
};

struct NFe
{
    QString Versao;             // infNFe/@versao
    QString Chave;              // infNFe/@Id without its "NFe" prefix
    QString Modelo;             // ide/mod (55)
    QString Numero;             // ide/nNF
    QString Serie;              // ide/serie
    QDateTime Emissao;          // ide/dhEmi
    EmitenteNFe Emitente;       // emit
    QString DestinatarioCnpj;   // dest/CNPJ
    QString DestinatarioCpf;    // dest/CPF
    QString DestinatarioNome;   // dest/xNome
    std::vector<ItemNFe> Itens; // det
    Decimal ValorNota;          // total/ICMSTot/vNF
    // protNFe/infProt of a processed invoice (nfeProc); absent on a bare NFe.
    bool TemProtocolo = false;
    QString ChaveProtocolo; // chNFe
    int Status = 0;         // cStat
    QString Motivo;         // xMotivo
    QString Protocolo;      // nProt
};

// Why a file could not be read as an NF-e, in words for the user.
class ErroLeituraNFe : public std::runtime_error
{
public:
    explicit ErroLeituraNFe(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem)
    {
    }
    const QString &mensagem() const { return FMensagem; }

private:
    QString FMensagem;
};

// Reads a processed invoice (nfeProc with NFe and protNFe) or a bare NFe. Groups this import
// does not use (the tax reform's IBSCBS and IBSCBSTot, the signature, transport, payment, fields
// later technical notes add) are passed over. Raises ErroLeituraNFe for a file that is not
// XML, not an NF-e of layout 4.00, damaged or missing what the import needs.
NFe LerNFe(QIODevice &dispositivo);
NFe LerNFe(const QByteArray &xml);
NFe LerArquivoNFe(const QString &caminho);

} // namespace fiscal
