/* Demo: an administrator, an ordinary accountant and the demo company. */
INSERT INTO USUARIO (USUA_COD, USUA_NOMBRE, USUA_ADMIN) VALUES ('ADMINCONT', 'Administrador del sistema', 'S');
INSERT INTO USUARIO (USUA_COD, USUA_NOMBRE, USUA_ADMIN) VALUES ('CONTADOR', 'María Fernanda Rojas', 'N');
INSERT INTO COMPANIA (COMP_COD, COM_NOMBRE, COMP_NIT, COMP_DIR, COMP_TELS, COMP_ENCABEZADO)
VALUES ('01', 'Comercializadora Andina Demo S.A.S.', '900123456-8', 'Carrera 7 # 71-21 Oficina 502, Bogotá D.C.',
        '601 3456789 - 310 5551234', 'Comercializadora Andina Demo S.A.S. - NIT 900.123.456-8');
