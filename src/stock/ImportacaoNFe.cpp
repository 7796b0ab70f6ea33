/*
 * Turns an NF-e, either a file or an invoice already read, into an ImportacaoNFe by collecting
 * refusals, finding the supplier from the issuer's CNPJ/CPF and matching each item to a product,
 * first through the supplier's links and then through GTINs. Lines left unmatched are settled with
 * DecidirLinhaNFe, IgnorarLinhaNFe or CriarProdutoDaLinhaNFe, and DefinirFornecedorNFe matches
 * everything again for a supplier chosen by hand. LancarImportacaoNFe books the entry only when
 * the checks that pronta() makes all pass. Inside one retried transaction it books the lines,
 * records the key and saves the decisions as links.
 */
#include "stock/ImportacaoNFe.h"

#include "data/Empresa.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/Produtos.h"
#include "data/Transacao.h"
#include "fiscal/ConferenciaNFe.h"
#include "registries/DadosProdutos.h"
#include "stock/DadosNFe.h"
#include "stock/LancamentoEntrada.h"
#include "stock/NotaFiscal.h"

#include <set>

namespace estoque {

using fiscal::Decimal;

namespace {

Decimal decimalDe(double valor)
{
    // Values are written with four decimals, and text that Decimal::ler cannot read becomes the
    // factor 1.
    return Decimal::ler(QString::number(valor, 'f', 4)).value_or(Decimal(1));
}

QString textoJaLancada(const QString &nome, const NotaLancadaNFe &n)
{
    QString t = QStringLiteral("A %1 já foi lançada em %2")
                    .arg(nome, n.Gravada.toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm")));
    // The user is named only when one was recorded.
    if (!n.Usuario.isEmpty())
        t += QStringLiteral(" por ") + n.Usuario;
    return t +
           QStringLiteral(" (entrada de %1).").arg(n.Data.toString(QStringLiteral("dd/MM/yyyy")));
}

// GTINs a line offers, each with the factor that turns its quantity into that unit's:
// cEAN counts in the commercial unit, cEANTrib in the taxable one (a box sold as 1 CX whose
// taxable unit is 12 UN enters 12 of the unit the GTIN names).
std::vector<std::pair<QString, Decimal>> gtinsDaLinha(const fiscal::ItemNFe &item)
{
    std::vector<std::pair<QString, Decimal>> r;
    // Each copy has the other GTIN field cleared, so gtin() answers for one field at a time. The
    // commercial GTIN goes first, so it wins when both match a product.
    fiscal::ItemNFe so = item;
    so.GtinTributavel.clear();
    if (!so.gtin().isEmpty())
        r.emplace_back(data::NormalizarCodigoProduto(so.gtin()), Decimal(1));
    so = item;
    so.Gtin.clear();
    const QString tributavel = so.gtin();
    if (!tributavel.isEmpty() && (r.empty() || r.front().first != tributavel)) {
        Decimal fator(1);
        // When either quantity is zero or the two are equal, the factor stays 1. For example, 1 CX
        // with 12 UN taxable gives 12 / 1 = 12.
        if (!item.Quantidade.zero() && !item.QuantidadeTributavel.zero() &&
            !(item.QuantidadeTributavel == item.Quantidade))
            fator = Decimal::dividir(item.QuantidadeTributavel, item.Quantidade, 4);
        r.emplace_back(data::NormalizarCodigoProduto(tributavel), fator);
    }
    return r;
}

void casarLinhas(data::TLogon &logon, ImportacaoNFe &imp)
{
    // With no supplier yet there are no links, and lines can match only by GTIN.
    const std::map<QString, VinculoNFe> vinculos = imp.Fornecedor > 0
                                                       ? VinculosDoFornecedor(logon, imp.Fornecedor)
                                                       : std::map<QString, VinculoNFe>{};
    std::set<QString> procurar;
    for (const fiscal::ItemNFe &item : imp.Nota.Itens) {
        if (const auto v = vinculos.find(item.CodigoFornecedor); v != vinculos.end())
            procurar.insert(v->second.Produto);
        for (const auto &[gtin, fator] : gtinsDaLinha(item))
            procurar.insert(gtin);
    }
    // Every code the lines could match is fetched in one query, and the empty code is dropped so
    // it is never asked for.
    procurar.erase(QString());
    const std::map<QString, ProdutoNFe> produtos =
        ProdutosPorCodigo(logon, std::vector<QString>(procurar.begin(), procurar.end()));

    // The lines are rebuilt from the items, so decisions made on earlier lines are lost.
    imp.Linhas.clear();
    for (const fiscal::ItemNFe &item : imp.Nota.Itens) {
        LinhaNFe l;
        l.Item = item;
        const auto usar = [&](const ProdutoNFe &p, OrigemLinha origem, const Decimal &fator) {
            l.Origem = origem;
            l.Produto = p.Codigo;
            l.NomeProduto = p.Nome;
            l.Venda = p.Venda;
            l.Fator = fator;
        };
        // The supplier's own code is looked up only among its links, never as a product
        // code of this shop: two companies number their products independently.
        if (const auto v = vinculos.find(item.CodigoFornecedor); v != vinculos.end()) {
            // A link marked to be ignored settles the line without a product. A link to a product
            // that is not found leaves the line to be matched by GTIN.
            if (v->second.Ignorar) {
                l.Origem = OrigemLinha::Vinculo;
                l.Ignorar = true;
            } else if (const auto p = produtos.find(v->second.Produto); p != produtos.end()) {
                usar(p->second, OrigemLinha::Vinculo, decimalDe(v->second.Fator));
            }
        }
        if (!l.pronta()) {
            for (const auto &[gtin, fator] : gtinsDaLinha(item)) {
                if (const auto p = produtos.find(gtin); p != produtos.end()) {
                    usar(p->second, OrigemLinha::Gtin, fator);
                    break;
                }
            }
        }
        imp.Linhas.push_back(l);
    }
}

} // namespace

QString TextoOrigem(OrigemLinha origem)
{
    switch (origem) {
    case OrigemLinha::Vinculo:
        return QStringLiteral("vínculo");
    case OrigemLinha::Gtin:
        return QStringLiteral("GTIN");
    case OrigemLinha::Decisao:
        return QStringLiteral("decisão");
    case OrigemLinha::Decidir:
        // Decidir, and any value not listed, reads "decidir".
        break;
    }
    return QStringLiteral("decidir");
}

Decimal LinhaNFe::quantidade() const
{
    return Item.Quantidade * Fator;
}

Decimal LinhaNFe::custoUnitario() const
{
    const Decimal q = quantidade();
    // With zero quantity the unit cost is 0 instead of a division. For example, a total of 120 for
    // 1 CX with factor 12 gives 120 / 12 = 10.
    return q.zero() ? Decimal::deMantissa(0, 4) : Decimal::dividir(Item.custoTotal(), q, 4);
}

std::vector<int> ImportacaoNFe::linhasADecidir() const
{
    std::vector<int> r;
    for (size_t i = 0; i < Linhas.size(); ++i)
        if (!Linhas[i].pronta())
            r.push_back(int(i));
    return r;
}

bool ImportacaoNFe::pronta() const
{
    // These are the same conditions that LancarImportacaoNFe checks before booking.
    return Lida && !recusada() && Fornecedor > 0 && linhasADecidir().empty();
}

Decimal ImportacaoNFe::totalLinhas() const
{
    Decimal total = Decimal::deMantissa(0, 2);
    for (const LinhaNFe &l : Linhas)
        if (!l.Ignorar && l.pronta())
            total += l.quantidade() * l.custoUnitario();
    return total.arredondado(2);
}

QString ImportacaoNFe::nome() const
{
    // Until the file is read, the file path stands as the name.
    return Lida ? fiscal::NomeNFe(Nota) : Arquivo;
}

ImportacaoNFe PrepararImportacaoNFe(data::TLogon &logon, const QString &arquivo)
{
    fiscal::NFe nota;
    try {
        nota = fiscal::LerArquivoNFe(arquivo);
    } catch (const fiscal::ErroLeituraNFe &e) {
        ImportacaoNFe imp;
        imp.Arquivo = arquivo;
        imp.Recusas << e.mensagem();
        return imp;
    }
    return PrepararImportacaoNFe(logon, nota, arquivo);
}

ImportacaoNFe PrepararImportacaoNFe(data::TLogon &logon, const fiscal::NFe &nota,
                                    const QString &arquivo)
{
    ImportacaoNFe imp;
    imp.Arquivo = arquivo;
    imp.Nota = nota;
    imp.Lida = true;
    const auto empresa = data::LerEmpresa(logon);
    // When the company cannot be read, an empty CNPJ is passed to the check.
    imp.Recusas = fiscal::ConferirNFe(nota, empresa ? empresa->Dados.Cnpj : QString());
    if (const auto lancada = NotaLancadaPorChave(logon, nota.Chave))
        imp.Recusas << textoJaLancada(imp.nome(), *lancada);

    const std::vector<FornecedorNFe> fornecedores =
        FornecedoresPorDocumento(logon, nota.Emitente.documento());
    // Only a single match is taken. With none or several, the supplier is left unset, the problem
    // is described and lines match only by GTIN.
    if (fornecedores.size() == 1) {
        imp.Fornecedor = fornecedores.front().Codigo;
        imp.NomeFornecedor = fornecedores.front().Nome;
    } else if (fornecedores.empty()) {
        imp.ProblemaFornecedor =
            QStringLiteral("O emitente da %1 (%2, CNPJ/CPF %3) não está cadastrado como "
                           "fornecedor.")
                .arg(imp.nome(), nota.Emitente.Nome, nota.Emitente.documento());
    } else {
        QStringList codigos;
        for (const FornecedorNFe &f : fornecedores)
            codigos << QString::number(f.Codigo);
        imp.ProblemaFornecedor =
            QStringLiteral("Há mais de um fornecedor com o CNPJ/CPF %1 do emitente da %2 "
                           "(códigos %3): escolha um.")
                .arg(nota.Emitente.documento(), imp.nome(), codigos.join(QStringLiteral(", ")));
    }
    casarLinhas(logon, imp);
    return imp;
}

void DefinirFornecedorNFe(data::TLogon &logon, ImportacaoNFe &imp, int fornecedor)
{
    const auto f = FornecedorPorCodigo(logon, fornecedor);
    // When the code is not found, the import is left untouched.
    if (!f)
        throw data::ErroDados(QStringLiteral("Fornecedor nao localizado"));
    imp.Fornecedor = f->Codigo;
    // Orders already chosen are dropped when the supplier changes.
    imp.Pedidos.clear();
    imp.NomeFornecedor = f->Nome;
    imp.ProblemaFornecedor.clear();
    casarLinhas(logon, imp);
}

void DecidirLinhaNFe(LinhaNFe &linha, const QString &produto, const QString &nome,
                     const Decimal &fator)
{
    linha.Origem = OrigemLinha::Decisao;
    linha.Produto = produto;
    linha.NomeProduto = nome;
    // A factor of zero or below becomes 1. The sale price of the line is not changed.
    linha.Fator = fator.zero() || fator.negativo() ? Decimal(1) : fator;
    linha.Ignorar = false;
}

void IgnorarLinhaNFe(LinhaNFe &linha)
{
    linha.Origem = OrigemLinha::Decisao;
    linha.Produto.clear();
    linha.NomeProduto.clear();
    // The factor is kept, and the decision is saved as an ignoring link when the entry is booked.
    linha.Ignorar = true;
}

QString CodigoParaProdutoDaLinha(data::TLogon &logon, const LinhaNFe &linha)
{
    // The suggested code is the first GTIN of the line, commercial before taxable. Without a GTIN
    // it is the next product code, or 1 when none is given.
    if (const auto g = gtinsDaLinha(linha.Item); !g.empty())
        return g.front().first;
    const std::optional<int> proximo = registros::ProximoCodigoProduto(logon);
    return data::NormalizarCodigoProduto(QString::number(proximo.value_or(1)));
}

void CriarProdutoDaLinhaNFe(data::TLogon &logon, const ImportacaoNFe &imp, LinhaNFe &linha,
                            const QString &codigo)
{
    const QString c = data::NormalizarCodigoProduto(codigo);
    // The normalized code must be 1 to 14 characters long.
    if (c.isEmpty() || c.size() > 14)
        throw data::ErroDados(QStringLiteral("Informe um código de produto de até 14 caracteres."));
    if (!ProdutosPorCodigo(logon, {c}).empty())
        throw data::ErroDados(QStringLiteral("Já existe um produto com o código %1.").arg(c));
    // The product is created in its own transaction, so it stays created even if the invoice is
    // never booked.
    data::ExecutarEmTransacao(logon, [&] {
        CriarProdutoNFe(logon, c, linha.Item.Descricao, linha.Item.Unidade, linha.Item.Ncm,
                        imp.Fornecedor);
    });
    // The name is the description in upper case, cut to 40 characters, and the line keeps its
    // factor.
    DecidirLinhaNFe(linha, c, linha.Item.Descricao.toUpper().left(40), linha.Fator);
    linha.Venda = 0;
}

LancamentoNFe LancarImportacaoNFe(data::TLogon &logon, const ImportacaoNFe &imp,
                                  const QDate &dataEntrada)
{
    // These checks repeat pronta() so that each failure carries its own message.
    if (!imp.Lida || imp.recusada())
        throw RecusaNFe(imp.Recusas.join(QLatin1Char('\n')));
    if (imp.Fornecedor <= 0)
        throw RecusaNFe(imp.ProblemaFornecedor);
    if (!imp.linhasADecidir().empty())
        throw RecusaNFe(QStringLiteral("Há itens da %1 sem produto decidido.").arg(imp.nome()));

    LancamentoNFe r;
    data::Consulta empresa(QStringLiteral("Empresa"));
    data::ExecutarRepetindoEmConflito(logon, [&] {
        // The body may run again after a conflict, so the counts start from zero on every attempt.
        r = LancamentoNFe();
        // Asked again inside the transaction: another workstation may have booked it meanwhile
        // (two bookings at once: the second one's key insert fails and it rolls back whole).
        if (const auto lancada = NotaLancadaPorChave(logon, imp.Nota.Chave))
            throw RecusaNFe(textoJaLancada(imp.nome(), *lancada));
        const bool copiaCusto = data::EmpresaCopiaCustoParaVenda(logon, &empresa);
        std::vector<LinhaNota> linhas;
        for (const LinhaNFe &l : imp.Linhas) {
            if (l.Ignorar) {
                ++r.Ignoradas;
                continue;
            }
            const double custo = l.custoUnitario().paraDouble();
            linhas.push_back({l.Produto, l.NomeProduto, l.quantidade().paraDouble(), custo,
                              copiaCusto ? custo : l.Venda});
            ++r.Linhas;
        }
        CabecalhoNFEntrada c;
        // A number that is not numeric converts to 0.
        c.NotaFiscal = imp.Nota.Numero.toInt();
        c.Data = dataEntrada;
        // The history reads "NF:1234 OBS:NF-e série 1": 30 characters hold a nine-digit number.
        c.Observacao = QStringLiteral("NF-e série ") + imp.Nota.Serie;
        c.Fornecedor = imp.Fornecedor;
        c.Pedidos = imp.Pedidos;
        // The products are locked first, in code order, by the booking itself; the key and the
        // links come after, the links in cProd order, so two workstations never wait in a ring.
        LancarNFEntrada(logon, c, linhas);
        RegistrarNotaLancada(logon, imp.Nota.Chave, imp.Fornecedor, imp.Nota.Numero.toInt(),
                             imp.Nota.Serie.toInt(), imp.Nota.Emissao.date(), dataEntrada,
                             imp.Nota.ValorNota.paraDouble());
        std::map<QString, VinculoNFe> decisoes;
        // Decisions are keyed by the supplier's code, so when several lines share a code the last
        // one is saved.
        for (const LinhaNFe &l : imp.Linhas)
            if (l.Origem == OrigemLinha::Decisao)
                decisoes[l.Item.CodigoFornecedor] = {l.Produto, l.Fator.paraDouble(), l.Ignorar};
        for (const auto &[codigo, vinculo] : decisoes)
            GravarVinculoNFe(logon, imp.Fornecedor, codigo, vinculo);
    });
    // The total is worked out from the import after the transaction, with the same rule as
    // totalLinhas.
    r.Total = imp.totalLinhas();
    return r;
}

} // namespace estoque
