#pragma once
// Conexión al almacén de datos (SQLite embebido o PostgreSQL compartido).
//
// Todo valor llega al SQL como parámetro ligado; el texto SQL se arma sólo con
// fragmentos constantes. Los errores técnicos salen como ErrorAlmacen.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace orv {

enum class Dialecto { SQLite, PostgreSQL };

// Falla técnica del almacén: descripción, número y el texto SQL que la produjo.
class ErrorAlmacen : public std::runtime_error {
public:
    ErrorAlmacen(const QString& descripcion, QString numero = {}, QString sql = {});
    const QString& descripcion() const { return descripcion_; }
    const QString& numero() const { return numero_; }
    const QString& sql() const { return sql_; }

private:
    QString descripcion_;
    QString numero_;
    QString sql_;
};

// El archivo SQLite está dañado (el control de integridad al abrirlo encontró un problema, o ni
// siquiera se lee como base de datos). No se escribió nada en él.
class AlmacenDanado : public ErrorAlmacen {
public:
    using ErrorAlmacen::ErrorAlmacen;
};

// Cómo se abre un almacén. Al arrancar, el archivo SQLite se controla antes de escribir nada en
// él: primero en sólo lectura, con PRAGMA quick_check acotado a kPlazoControlIntegridad.
enum class Apertura { Comun, ControlaIntegridad };

// Tiempo máximo del control de integridad. Un almacén de un millón de filas se controla entero en
// una fracción de este plazo; en uno mucho mayor se controla lo que alcanza, y un daño más allá
// aparece como error del almacén cuando se lee esa parte.
inline constexpr int kPlazoControlIntegridadMs = 1000;

// La dirección de un servidor sin su clave (la de usuario:clave@ y la de ?password=), para
// mostrarla en un mensaje.
QString DireccionSinClave(const QString& uri);

class Almacen {
public:
    // Abre (y crea si falta, sólo para el dueño) el archivo SQLite. Modo WAL, escritura completa en
    // disco al confirmar, espera por bloqueo y claves foráneas desactivadas (ver docs/decisiones.md).
    // Con ControlaIntegridad lanza AlmacenDanado si el archivo está dañado, sin haberlo escrito.
    static std::unique_ptr<Almacen> abreSQLite(const QString& ruta, Apertura apertura = Apertura::Comun);
    // Abre una base PostgreSQL a partir de un URI postgresql://usuario:clave@host:puerto/base?opciones
    static std::unique_ptr<Almacen> abrePostgreSQL(const QString& uri);
    // Elige por el texto: un URI postgresql:// (o postgres://) abre PostgreSQL, otra cosa es una ruta SQLite.
    static std::unique_ptr<Almacen> abre(const QString& destino, Apertura apertura = Apertura::Comun);

    ~Almacen();
    Almacen(const Almacen&) = delete;
    Almacen& operator=(const Almacen&) = delete;

    Dialecto dialecto() const { return dialecto_; }
    bool esPostgreSQL() const { return dialecto_ == Dialecto::PostgreSQL; }
    // Texto que identifica el almacén para el usuario (ruta del archivo o servidor/base).
    QString descripcion() const { return descripcion_; }
    QSqlDatabase base() const;
    QString nombreConexion() const { return conexion_; }

    // Prepara y ejecuta; devuelve la consulta posicionada antes de la primera fila.
    QSqlQuery consulta(const QString& sql, const QVariantList& parametros = {}) const;
    // Ejecuta una orden y devuelve las filas afectadas.
    int ejecuta(const QString& sql, const QVariantList& parametros = {});
    // Primera columna de la primera fila; QVariant nulo si no hay filas.
    QVariant valor(const QString& sql, const QVariantList& parametros = {}) const;
    // INSERT ... RETURNING columnaId: devuelve la clave asignada por el almacén.
    qint64 inserta(const QString& sqlInsert, const QVariantList& parametros, const QString& columnaId);
    // Ejecuta varias órdenes sin parámetros separadas por ';' (DDL de creación).
    void ejecutaGuion(const QString& guion);

    bool existeTabla(const QString& nombre) const;
    bool existeColumna(const QString& tabla, const QString& columna) const;

    void cierra();

    // Suelta las sentencias preparadas de esta conexión (después de cambiar el esquema).
    void olvidaPreparadas() { preparadas_.clear(); }

    // Profundidad de transacciones abiertas (las anidadas usan SAVEPOINT).
    int profundidadTransaccion() const { return profundidad_; }

private:
    friend class Transaccion;
    Almacen(Dialecto d, QString conexion, QString descripcion);
    void comienza();
    void confirma();
    void deshace();
    [[noreturn]] void fallo(const QSqlQuery& q, const QString& sql) const;
    static void controlaIntegridad(const QString& ruta);
    // Ejecuta una sentencia con parámetros ya preparada en esta conexión (la prepara la primera
    // vez). Quien la usa la lee en el momento y la termina con finish().
    QSqlQuery& ejecutaPreparada(const QString& sql, const QVariantList& parametros) const;

    Dialecto dialecto_;
    QString conexion_;
    QString descripcion_;
    int profundidad_ = 0;
    // Las sentencias con parámetros de ejecuta, valor e inserta se preparan una sola vez por
    // conexión: en el servidor, preparar y liberar cada vez son dos idas y vueltas más por
    // sentencia. Una que falla se descarta y se vuelve a preparar la próxima vez.
    mutable std::unordered_map<QString, std::unique_ptr<QSqlQuery>> preparadas_;
};

// Transacción RAII: deshace al salir del ámbito salvo que se llame a confirmar().
// Anidada dentro de otra, usa un punto de guardado.
class Transaccion {
public:
    explicit Transaccion(Almacen& a);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;
    void confirmar();

private:
    Almacen& almacen_;
    bool terminada_ = false;
};

} // namespace orv
