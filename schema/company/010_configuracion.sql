/* Configuration: text values keyed by module, category and property. */
CREATE TABLE CONFIGURACION (
    CONF_MODULO     VARCHAR(20) NOT NULL,
    CONF_CATEGORIA  VARCHAR(20) NOT NULL,
    CONF_PROPIEDAD  VARCHAR(100) NOT NULL,
    CONF_VALOR      VARCHAR(250),
    CONSTRAINT PK_CONFIGURACION PRIMARY KEY (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)
);

/* Date of the database's last structural revision, shown in the main window. */
CREATE TABLE REVISION (
    REVI_FECHA  DATE NOT NULL
);

/* Captions of database columns, used when a refusal names missing fields. */
CREATE TABLE NOMBRES_CAMPOS (
    NOMBRE       VARCHAR(63) NOT NULL,
    DESCRIPCION  VARCHAR(100),
    CONSTRAINT PK_NOMBRES_CAMPOS PRIMARY KEY (NOMBRE)
);
